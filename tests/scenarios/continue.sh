#!/bin/bash
# Leaves a level walkthrough at every step and continues it in a new process:
#   continue.sh <morvane-drive> <walkthrough.drive>
#
# The walkthrough is a driver script that goes from launch to a level's play page, starts a new
# game with a tap on <level>.Play_level and plays on with taps, drags, press/move/release and keys
# (the steps), each followed by its waits and expect lines. A comment "# play starts" before the
# new-game tap marks it when the script taps Play_level earlier (for example while input is
# locked). For every step k, from the new-game tap itself to the last step:
#
#   A  a driver on a fresh store directory plays the script up to the end of step k, waits for
#      the game to settle (2 s, then until the screen stays put with input free), records the
#      17 saved fields and what the screen shows, and leaves the game: through the home dialog's
#      "yes", by deactivation, or through the exit dialog's "yes", in turn. Where home is not possible (no clickable home button: input locked, final
#      page) the next way is taken. The store written at leaving must hold what was recorded;
#      only Score and TIMECNT may have moved on, together (7 points a counted second, the
#      countdown one a second), since the exit flow lets both run for 1.2 s and a tick may fall
#      between the home button and "yes".
#   B  a second driver on the same store directory runs the script's way to the play page (its
#      expect lines left out: they were checked by A and may not hold with a saved game), taps
#      continue (<level>.LOADBTN, which must show frame 2) and checks that all 17 fields are
#      what the store held at leaving, Score and TIMECNT included: the store, not the moment
#      before leaving, is what a continue promises (GME_STARTED is true whatever was stored, as
#      continue starts play). Settled as A was, it runs the rest of the walkthrough.
#
# Where the rest starts. Continue brings back the saved fields and rebuilds the screen from
# them; an open sub-view, an open inspection window and a half-done puzzle are not saved and come
# back at their start. When the screen after continue (scene, zoom view and its content clip's
# frame, sub-view, inspection window) is what A saw, the rest starts at step k+1. Otherwise it
# starts after the latest step j < k at which the uninterrupted run had the same saved fields and
# that same screen: the steps j+1 .. k are played again, as a player would redo them. When no
# such step exists but step k+1 changed only what is not saved and ends on that screen (it left a
# sub-view), the rest starts at k+2; otherwise it starts at k+1 as it stands.
#
# After the split the timeline is not the walkthrough's (A waited and left, B starts its timers
# at continue), so in the rest expect lines about Score, TIMECNT, their text fields and the app's
# clock are left out. Queued sounds, opened pages and log lines are drained after continue.
# A split taken on the final page continues the reset level (the final page clears the store, a
# save there writes the reset tables), so nothing of the walkthrough is left to run. When the
# uninterrupted run reaches the final page within 5 s of its last line, every B must too.
#
# Exit dialog: with an advert that can show, the dialog comes 1.2 s after the back key; without
# one (--ads none, no-admob, the app inactive) it opens at once. A waits 1.3 s either way.
#
# Environment: CONTINUE_STEPS=a-b or CONTINUE_STEPS=k runs only those splits; CONTINUE_JOBS=N runs N
# splits at once (default 2); CONTINUE_KEEP=1 keeps the work directory (the command lines sent to
# each driver, a.N.cmd and b.N.cmd) also on success.
set -u
trap '' PIPE

if [ $# -ne 2 ]; then
  echo "usage: continue.sh <morvane-drive> <walkthrough.drive>" >&2
  exit 2
fi
drive=$1
script=$2
[ -x "$drive" ] || { echo "continue.sh: $drive is not a program" >&2; exit 2; }
[ -r "$script" ] || { echo "continue.sh: cannot read $script" >&2; exit 2; }
name=$(basename "$script" .drive)

work=$(mktemp -d) || exit 2
keep=${CONTINUE_KEEP:-0}
cleanup() { [ "$keep" = 1 ] || rm -rf "$work"; }
trap cleanup EXIT

# --- the walkthrough

mapfile -t L < "$script"
L=("" "${L[@]}")  # 1-based, as the driver counts lines
n=$(( ${#L[@]} - 1 ))
read -r -a script_opts <<< "$(sed -n '1s/^#! *options: *//p' "$script")"

ad_mode=sim
for ((i = 0; i < ${#script_opts[@]}; i++)); do
  [ "${script_opts[$i]}" = --ads ] && ad_mode=${script_opts[$((i + 1))]:-sim}
done

is_action() {  # the first word of a line starts a step
  case "$1" in
    tap\ * | drag\ * | press\ * | key\ *) return 0 ;;
    *) return 1 ;;
  esac
}

marker=0
for ((i = 1; i <= n; i++)); do
  if [[ ${L[$i]} =~ ^[[:space:]]*#[[:space:]]*play\ starts ]]; then marker=$i; break; fi
done
play=0
for ((i = marker + 1; i <= n; i++)); do
  if [[ ${L[$i]} =~ ^tap\ ([^ ]+)\.Play_level[[:space:]]*$ ]]; then
    play=$i
    level=${BASH_REMATCH[1]}
    break
  fi
done
if [ "$play" = 0 ]; then
  echo "continue.sh: $name: no \"tap <level>.Play_level\" line starts a game" >&2
  exit 2
fi
if [[ $level =~ ([0-9]+)$ ]]; then
  store=$(printf 'Morvane_%02d' "${BASH_REMATCH[1]}")
else
  echo "continue.sh: $name: cannot tell the level from $level" >&2
  exit 2
fi

# Steps: step 0 is the new-game tap; each step runs to the line before the next action.
first=(); last=()
steps=0
first[0]=$play
for ((i = play + 1; i <= n; i++)); do
  if is_action "${L[$i]}"; then
    last[$steps]=$((i - 1))
    steps=$((steps + 1))
    first[$steps]=$i
  fi
done
last[$steps]=$n

# Saved keys; the first 15 are compared exactly, Score and TIMECNT as time allows.
keys=(SameCount SAME_HIT_ARR GME_TOPCOUNT GME_TOTAL GME_FRAME GME_ID GME_BTNARR GME_ARRAY COMPLETE_ARR
      OBJECTTAKE_ARR HIT_ID_ARR ZOOM_COMPLETE_ARR GME_STARTED GME_FINKEY GameComplete Score TIMECNT)
exact_keys=("${keys[@]:0:15}")

# --- talking to a driver

# One driver at a time runs as a coprocess reading commands from its standard input. Each line
# sent is remembered with where it came from, so that a failure names the walkthrough line.
drv_open() {  # options...
  coproc DRV { exec "$drive" "$@" - 2>&1; }
  drv_pid=$DRV_PID
  # Own copies of the pipe ends: bash closes the coprocess's when it ends, and the driver's last
  # words (its error) must still be readable then.
  exec {drv_in}>&"${DRV[1]}" {drv_out}<&"${DRV[0]}"
  eval "exec ${DRV[1]}>&- ${DRV[0]}<&-"
  drv_sent=0
  drv_sync=0
  drv_error=""
  drv_from=()
  exec {drv_logfd}>"$drv_log"
}

drv_send() {  # origin line
  drv_sent=$((drv_sent + 1))
  drv_from[$drv_sent]=$1
  printf '%s\n' "$2" >&"$drv_logfd"
  printf '%s\n' "$2" >&"$drv_in" 2>/dev/null
}

# Waits until the driver has run everything sent; its answers since the last sync are in OUT.
# False when the driver failed (the reason in drv_error) or went silent.
drv_wait() {
  drv_sync=$((drv_sync + 1))
  local mark="__sync_${drv_sync}__" line
  drv_send "(sync)" "get $mark"
  OUT=()
  while :; do
    if ! IFS= read -r -t 300 line <&"$drv_out"; then
      [ -n "$drv_error" ] || drv_error="the driver ended without an answer"
      return 1
    fi
    if [[ $line == *"\"$mark\""* ]]; then return 0; fi
    if [[ $line =~ ^line\ ([0-9]+):\ (.*)$ ]]; then
      drv_error="${drv_from[${BASH_REMATCH[1]}]}: ${BASH_REMATCH[2]}"
      continue  # the driver exits after it; the read above then ends
    fi
    OUT+=("$line")
  done
}

drv_close() {  # true when the driver ended with status 0
  exec {drv_in}>&-
  local status=0
  wait "$drv_pid" 2>/dev/null || status=$?
  exec {drv_out}<&-
  exec {drv_logfd}>&-
  return $status
}

# Answers are picked apart without subshells (a split runs hundreds of them); the result is in V.
field_value() {  # {"field":"X","value":V} -> V
  V=${1#*\"value\":}
  V=${V%\}}
}
prop() {  # PROP JSON-of-get -> the property's value (label and text unquoted)
  V=""
  local re="\"$1\":(\"([^\"]*)\"|[^,}]*)"
  if [[ $2 =~ $re ]]; then
    if [[ ${BASH_REMATCH[1]} == \"* ]]; then V=${BASH_REMATCH[2]}; else V=${BASH_REMATCH[1]}; fi
  fi
}

# The top-level keys of a one-line JSON object, one "key<TAB>value" a line.
split_object() {
  awk '{
    s = $0; n = length(s); i = 2
    while (i <= n) {
      c = substr(s, i, 1)
      if (c == "}") break
      if (c == "," || c == " ") { i++; continue }
      j = i + 1
      while (j <= n && substr(s, j, 1) != "\"") { if (substr(s, j, 1) == "\\") j++; j++ }
      key = substr(s, i + 1, j - i - 1)
      i = j + 2
      start = i; depth = 0; instr = 0
      while (i <= n) {
        c = substr(s, i, 1)
        if (instr) { if (c == "\\") i++; else if (c == "\"") instr = 0 }
        else if (c == "\"") instr = 1
        else if (c == "[" || c == "{") depth++
        else if (c == "]" || c == "}") { if (depth == 0) break; depth-- }
        else if (c == "," && depth == 0) break
        i++
      }
      print key "\t" substr(s, start, i - start)
    }
  }'
}

# Records the saved fields (in F) and what the screen shows (in SCREEN, SCENE, HOME_OK,
# INPUT) of the running driver. False when the driver failed.
record() {
  local q
  for q in "${keys[@]}"; do drv_send "(record)" "field $q"; done
  drv_send "(record)" "get $level"
  drv_send "(record)" "field DOWN_PRESS"
  drv_send "(record)" "get $level.IN_WIN_PAN"
  drv_send "(record)" "get $level.HOME_BTN"
  drv_send "(record)" "field inputEnabled"
  drv_wait || return 1
  local i
  declare -gA F=()
  for ((i = 0; i < ${#keys[@]}; i++)); do field_value "${OUT[$i]}"; F[${keys[$i]}]=$V; done
  local at=${#keys[@]}
  prop label "${OUT[$at]}"; SCENE=$V
  local down win zoom="-"
  field_value "${OUT[$((at + 1))]}"; down=$V
  prop label "${OUT[$((at + 2))]}"; win=$V
  prop clickable "${OUT[$((at + 3))]}"; HOME_OK=$V
  field_value "${OUT[$((at + 4))]}"; INPUT=$V
  local top=${F[GME_TOPCOUNT]}
  if [[ $SCENE =~ ^a([0-9]+)$ ]] && [ "$top" != 0 ]; then
    drv_send "(record)" "get $level.Clip${BASH_REMATCH[1]}.m$top.m${top}_1"
    drv_wait || return 1
    prop label "${OUT[0]}"; zoom=$V
    prop frame "${OUT[0]}"; zoom+="/$V"
  fi
  SCREEN="scene $SCENE, zoom view $top (content $zoom), sub-view $down, inspection window $win"
  SAVED=""
  for q in "${exact_keys[@]}"; do SAVED+="${F[$q]}|"; done
}

# Waits MS, then on in steps of 500 ms until the screen has stayed the same for one step with
# input free (a replayed animation may hold the lock a while), at most 6 s more; then records.
settle() {
  drv_send "(settle)" "wait $1"
  record || return 1
  local before="$SCREEN $INPUT" n
  for ((n = 0; n < 12; n++)); do
    drv_send "(settle)" "wait 500"
    record || return 1
    [ "$SCREEN $INPUT" = "$before" ] && [ "$INPUT" = true ] && return 0
    before="$SCREEN $INPUT"
  done
  return 0
}

send_lines() {  # from to [filter]: walkthrough lines; with "rest", time-bound expects are left out
  local i line
  for ((i = $1; i <= $2; i++)); do
    line=${L[$i]}
    if [ "${3:-}" = rest ] && [[ $line =~ ^expect(-not)?\ +(field\ +(Score|TIMECNT)|app\ +(time|frames)|get\ +[^ ]*(Scoretxt|TimeTxt|total_txt)\ ) ]]; then
      dropped=$((dropped + 1))
      continue
    fi
    drv_send "walkthrough line $i" "$line"
  done
}

# --- the uninterrupted run: saved fields and screen after every step

drv_log=$work/survey.cmd
drv_open "${script_opts[@]}"
survey_ok=1
declare -a S_SAVED S_SCREEN
for ((k = 0; k <= steps; k++)); do
  if [ "$k" = 0 ]; then send_lines 1 "${last[0]}"; else send_lines "${first[$k]}" "${last[$k]}"; fi
  if ! record; then survey_ok=0; break; fi
  S_SAVED[$k]=$SAVED
  S_SCREEN[$k]=$SCREEN
done
ends_final=0
if [ $survey_ok = 1 ]; then
  drv_send "(final page check)" "wait 5000"
  drv_send "(final page check)" "get $level"
  drv_wait && prop label "${OUT[0]}" && [ "$V" = FinalPage ] && ends_final=1
fi
if [ $survey_ok = 0 ]; then
  echo "$name: the walkthrough itself fails: $drv_error"
  drv_close
  exit 1
fi
drv_close || { echo "$name: the walkthrough's driver did not end cleanly"; exit 1; }
echo "$name: $steps steps after the new game, store $store, level clip $level," \
     "final page at the end: $([ $ends_final = 1 ] && echo yes || echo no)"

# --- the splits

from=0; to=$steps
if [ -n "${CONTINUE_STEPS:-}" ]; then
  if [[ $CONTINUE_STEPS =~ ^([0-9]+)-([0-9]+)$ ]]; then from=${BASH_REMATCH[1]}; to=${BASH_REMATCH[2]}
  elif [[ $CONTINUE_STEPS =~ ^[0-9]+$ ]]; then from=$CONTINUE_STEPS; to=$CONTINUE_STEPS
  fi
  [ "$to" -gt "$steps" ] && to=$steps
fi
jobs=${CONTINUE_JOBS:-2}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || jobs=1

ways=(home deactivation exit)

# One split, in its own shell: writes "ok|FAIL <how>" and a message to $work/res.<k>.
run_split() {
  local k=$1 res=$work/res.$1
  local where="step $k (line ${first[$k]}: ${L[${first[$k]}]})"
  local way=${ways[$((k % 3))]}
  fail() {
    printf 'FAIL\t%s, left by %s: %s\n     commands: %s, %s\n' "$where" "$way" "$1" \
      "$work/a.$k.cmd" "$work/b.$k.cmd" > "$res"
  }
  local dir=$work/store.$k
  mkdir -p "$dir"

  # A: play to step k, settle, record, leave.
  local leave_opts=()
  drv_log=$work/a.$k.cmd
  drv_open "${script_opts[@]}" --store-dir "$dir" "${leave_opts[@]}"
  send_lines 1 "${last[$k]}"
  if ! settle 2000; then fail "A: $drv_error"; drv_close; return; fi
  if [ "$way" = home ] && [ "$HOME_OK" != true ]; then
    way="deactivation (home button not clickable)"
  fi
  local A_SAVED=$SAVED A_SCREEN=$SCREEN A_SCENE=$SCENE q
  local -A R=() ST=()
  for q in "${keys[@]}"; do R[$q]=${F[$q]}; done
  case $way in
    home)
      drv_send "(leave)" "tap $level.HOME_BTN"
      drv_send "(leave)" "frames 1"
      drv_send "(leave)" "tap $level.HomeMc.hmeYesBtn"
      drv_send "(leave)" "frames 2"
      drv_send "(leave)" "expect get . label \"a4\""
      drv_send "(leave)" "expect field Obj1 false" ;;
    deactivation*)
      drv_send "(leave)" "deactivate"
      drv_send "(leave)" "frames 1"
      drv_send "(leave)" "expect field GAME_DEACTIVE true" ;;
    exit)
      drv_send "(leave)" "key back"
      drv_send "(leave)" "wait 1300"
      # With an advert the dialog comes up under it; closing it activates the app again.
      drv_send "(leave)" "ad"
      if ! drv_wait; then fail "A, leaving: $drv_error"; drv_close; return; fi
      [[ ${OUT[0]} == *'"interstitial"'* ]] && drv_send "(leave)" "ad close"
      drv_send "(leave)" "expect get ext_level y 0"
      drv_send "(leave)" "tap ext_level.exYes"
      drv_send "(leave)" "frames 1"
      drv_send "(leave)" "expect app exited true" ;;
  esac
  drv_send "(leave)" "store $store"
  if ! drv_wait; then fail "A, leaving: $drv_error"; drv_close; return; fi
  local key value want
  while IFS=$'\t' read -r key value; do ST[$key]=$value; done < <(printf '%s\n' "${OUT[0]}" | split_object)
  drv_close || { fail "A: the driver did not end cleanly"; return; }
  local problems=""
  for q in "${keys[@]}"; do
    [ -n "${ST[$q]+x}" ] || problems+=" store lacks $q;"
  done
  for q in "${exact_keys[@]}"; do
    [ -n "${ST[$q]+x}" ] && [ "${ST[$q]}" != "${R[$q]}" ] &&
      problems+=" store $q = ${ST[$q]}, on screen before leaving ${R[$q]};"
  done
  if [ -z "$problems" ]; then
    # The exit flow runs the timers for 1.2 s; home may catch one tick. Both move together.
    local d=$((ST[Score] - R[Score]))
    local ticks=$((d / 7))
    local want=$((R[TIMECNT] - ticks))
    while [ $want -le 0 ]; do want=$((want + 480)); done
    if [ $d -lt 0 ] || [ $((d % 7)) != 0 ] || [ $ticks -gt 3 ] || [ "${ST[TIMECNT]}" != $want ]; then
      problems+=" Score ${R[Score]} -> ${ST[Score]} and TIMECNT ${R[TIMECNT]} -> ${ST[TIMECNT]} while leaving;"
    fi
  fi
  [ -n "$problems" ] && { fail "the save at leaving:$problems"; return; }

  # B: a new launch on the same store, continue, check, run the rest.
  drv_log=$work/b.$k.cmd
  drv_open "${script_opts[@]}" --store-dir "$dir"
  local i
  for ((i = 1; i < play; i++)); do
    [[ ${L[$i]} =~ ^expect ]] || drv_send "walkthrough line $i" "${L[$i]}"
  done
  drv_send "(continue)" "get $level.LOADBTN"
  if ! drv_wait; then fail "B, to the play page: $drv_error"; drv_close; return; fi
  prop frame "${OUT[0]}"
  local loadbtn_frame=$V
  prop clickable "${OUT[0]}"
  if [ "$loadbtn_frame" != 2 ] || [ "$V" != true ]; then
    fail "B: the play page offers no continue (LOADBTN ${OUT[0]})"; drv_close; return
  fi
  drv_send "(continue)" "tap $level.LOADBTN"
  drv_send "(continue)" "frames 2"
  if ! record; then fail "B, continue: $drv_error"; drv_close; return; fi
  problems=""
  for q in "${keys[@]}"; do
    want=${ST[$q]}
    # Continue starts play, which raises GME_STARTED also when the save was made on the play page
    # or the final page (the reset level).
    [ "$q" = GME_STARTED ] && want=true
    [ "${F[$q]}" != "$want" ] && problems+=" $q = ${F[$q]}, stored ${ST[$q]};"
  done
  [ -n "$problems" ] && { fail "after continue:$problems"; drv_close; return; }
  for q in sounds opened log; do drv_send "(drain)" "$q"; done
  drv_wait || { fail "B, continue: $drv_error"; drv_close; return; }
  if ! settle 2000; then fail "B, continue: $drv_error"; drv_close; return; fi

  local start how kind j
  dropped=0
  if [ "$A_SCENE" = FinalPage ]; then
    [ "$SCENE" = a1 ] || { fail "B: continue from the final page shows $SCENE, not the reset level's a1"; drv_close; return; }
    start=$((steps + 1)); kind=over
    how="level over: continue starts the reset level on a1"
  else
    # The latest step that continue gives back (k itself when the screen is as A left it), then
    # back over the steps before it with the same saved fields and screen: those changed only
    # what is not saved (a half-done puzzle), so the rest starts after the first of them.
    local m=-1
    if [ "$SCREEN" = "$A_SCREEN" ]; then m=$k; fi
    for ((j = k - 1; m < 0 && j >= 0; j--)); do
      if [ "${S_SAVED[$j]}" = "$A_SAVED" ] && [ "${S_SCREEN[$j]}" = "$SCREEN" ]; then m=$j; fi
    done
    if [ $m -lt 0 ] && [ $k -lt $steps ] && [ "${S_SAVED[$((k + 1))]}" = "$A_SAVED" ] &&
       [ "${S_SCREEN[$((k + 1))]}" = "$SCREEN" ]; then
      # Step k+1 only left what is not saved (a sub-view): continue already stands where it ends.
      start=$((k + 2)); kind=exact
      how="screen of step $((k + 1)) restored (left: $A_SCREEN; back: $SCREEN)"
    elif [ $m -lt 0 ]; then
      start=$((k + 1)); kind=asis
      how="rest as it stands (left: $A_SCREEN; back: $SCREEN)"
    else
      while [ $m -gt 0 ] && [ "${S_SAVED[$((m - 1))]}" = "$A_SAVED" ] && [ "${S_SCREEN[$((m - 1))]}" = "$SCREEN" ]; do
        m=$((m - 1))
      done
      start=$((m + 1))
      if [ $start -gt $k ]; then
        kind=exact; how="screen restored"
      elif [ "$SCREEN" = "$A_SCREEN" ]; then
        kind=replayed; how="screen restored, steps $start..$k played again (nothing of them is saved)"
      else
        kind=replayed; how="steps $start..$k played again (left: $A_SCREEN; back: $SCREEN)"
      fi
    fi
  fi
  for ((j = start; j <= steps; j++)); do send_lines "${first[$j]}" "${last[$j]}" rest; done
  if [ $ends_final = 1 ] && [ "$A_SCENE" != FinalPage ]; then
    drv_send "(final page check)" "wait 5000"
    drv_send "(final page check)" "expect get $level label \"FinalPage\""
  fi
  if ! drv_wait; then fail "B, the rest ($how): $drv_error"; drv_close; return; fi
  drv_close || { fail "B: the driver did not end cleanly"; return; }
  printf 'ok %s %s\t%s, left by %s; %s\n' "$kind" "$dropped" "$where" "$way" "$how" > "$res"
}

# The splits run in a few shells at once; results are read back in step order.
running=0
for ((k = from; k <= to; k++)); do
  run_split "$k" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

failures=0; exact=0; replayed=0; asis=0; over=0; dropped_total=0
for ((k = from; k <= to; k++)); do
  res=$work/res.$k
  if [ ! -s "$res" ]; then
    echo "FAIL step $k: the split's shell ended without a result"
    failures=$((failures + 1)); keep=1
    continue
  fi
  IFS=$'\t' read -r head text < "$res"
  case $head in
    ok\ *)
      read -r _ kind dropped <<< "$head"
      case $kind in exact) exact=$((exact + 1)) ;; replayed) replayed=$((replayed + 1)) ;;
        asis) asis=$((asis + 1)) ;; over) over=$((over + 1)) ;; esac
      dropped_total=$((dropped_total + dropped))
      echo "ok   $text" ;;
    *)
      failures=$((failures + 1)); keep=1
      echo "FAIL $text"
      tail -n +2 "$res" ;;
  esac
done

echo "$name: splits $from..$to: $((to - from + 1 - failures)) passed, $failures failed;" \
     "$exact with the screen restored, $replayed replayed from an earlier step, $asis run on as they stand," \
     "$over after the level's end; $dropped_total time-bound expect lines left out"
[ $failures = 0 ]
