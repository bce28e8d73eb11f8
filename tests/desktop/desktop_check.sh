#!/bin/bash
# Plays the game in its real desktop window, as a person would with the mouse and the keyboard:
#   desktop_check.sh <morvane> <morvane-drive> [SHOTS_DIR]
#
# It runs on a private X server (xvfb-run) with a window manager (openbox), moves the mouse and
# presses keys with xdotool, reads pixels of the window with ImageMagick's import and reads the
# saved-progress files the game writes under $XDG_DATA_HOME/morvane. The test driver is used only
# to build saved games and to learn where the buttons are on the 800x480 stage; every click goes
# to the window, mapped to its current size, so the check also proves that a click lands on what
# is drawn under the mouse when the window is not 800x480. docs/desktop-check.md lists the cases.
#
# SHOTS_DIR: also write the screenshots desktop-*.png there (docs/screens for the docs).
# DESKTOP_CHECK_KEEP=1 keeps the work folder (logs, store files, pictures).
# Exit status: 0 all cases passed, 1 a case failed, 2 bad use, 77 a tool is missing (skipped).
set -u

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: desktop_check.sh <morvane> <morvane-drive> [SHOTS_DIR]" >&2
  exit 2
fi

# --- outside the X server: check the tools and start one
if [ -z "${DESKTOP_CHECK_INNER:-}" ]; then
  for tool in xvfb-run xdotool openbox import xprop xev; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "desktop_check.sh: $tool is missing (packages: xvfb xauth xdotool openbox imagemagick x11-utils); skipped"
      exit 77
    fi
  done
  for prog in "$1" "$2"; do
    [ -x "$prog" ] || { echo "desktop_check.sh: $prog is not a program" >&2; exit 2; }
  done
  export DESKTOP_CHECK_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$0" "$@"
fi

game=$(readlink -f "$1")
drive=$(readlink -f "$2")
shots=${3:-}
[ -n "$shots" ] && mkdir -p "$shots" && shots=$(readlink -f "$shots")
here=$(cd "$(dirname "$0")" && pwd)
walkthrough=$here/../scenarios/level1_walkthrough.drive

work=$(mktemp -d) || exit 2
export XDG_DATA_HOME=$work/data
export SDL_AUDIODRIVER=dummy
store_file=$XDG_DATA_HOME/morvane/Morvane_01.json
failures=0
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  if [ "${DESKTOP_CHECK_KEEP:-0}" = 1 ] || [ $failures -gt 0 ]; then
    echo "work folder kept: $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

ok() { echo "ok   $*"; }
bad() { echo "FAIL $*"; failures=$((failures + 1)); }
check() {  # description command...: one case
  local what=$1
  shift
  if "$@"; then ok "$what"; else bad "$what"; fi
}
now_ms() { date +%s%3N; }

# --- the window manager, so that minimise, focus and Alt+F4 work as on a desktop
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# --- where things are on the stage, from the test driver

# Prints "x y" of the centre of a clip from a `get` answer (bounds [x, y, w, h]).
centre_of() {
  sed -n 's/.*"bounds":\[\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2 \3 \4/p' <<<"$1" |
    awk '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }'
}
# Prints "x y" of a point 8 units inside the top left corner of a clip (clear of its text).
inner_of() {
  sed -n 's/.*"bounds":\[\([-0-9.]*\),\([-0-9.]*\),.*/\1 \2/p' <<<"$1" | awk '{ printf "%d %d", $1 + 8, $2 + 8 }'
}

# Survey 1: the screens up to the play page, with the sample advert and the exit dialog up.
cat >"$work/survey1.drive" <<'EOF'
wait 4000
expect ad "interstitial"
get overlay.sim_advert.closeBtn
wait 800
ad close
frames 2
get play_btn
tap play_btn
frames 2
get next_btns
tap next_btns
wait 1000
expect ad "banner"
get overlay.sim_banner
get L1
key back
frames 2
expect get ext_level y 0
get ext_level.exYes
get ext_level.exNo
tap ext_level.exNo
frames 2
tap L1
wait 2500
get StartGameMc.MainGameMc1.Play_level
get StartGameMc.MainGameMc1.LOADBTN
tap StartGameMc.MainGameMc1.Play_level
frames 2
get StartGameMc.MainGameMc1.TimeTxt
EOF
mapfile -t S1 < <("$drive" "$work/survey1.drive" 2>"$work/survey1.err")
if [ ${#S1[@]} -ne 10 ]; then
  echo "FAIL the driver's survey of the screens: $(cat "$work/survey1.err")"
  failures=1
  exit 1
fi
read -r close_x close_y <<<"$(centre_of "${S1[0]}")"
read -r closein_x closein_y <<<"$(inner_of "${S1[0]}")"
read -r play_x play_y <<<"$(centre_of "${S1[1]}")"
read -r next_x next_y <<<"$(centre_of "${S1[2]}")"
read -r banner_x banner_y <<<"$(inner_of "${S1[3]}")"
read -r l1_x l1_y <<<"$(centre_of "${S1[4]}")"
read -r yes_x yes_y <<<"$(centre_of "${S1[5]}")"
read -r yesin_x yesin_y <<<"$(inner_of "${S1[5]}")"
read -r no_x no_y <<<"$(centre_of "${S1[6]}")"
read -r newgame_x newgame_y <<<"$(centre_of "${S1[7]}")"
read -r loadbtn_x loadbtn_y <<<"$(centre_of "${S1[8]}")"
time_box=$(sed -n 's/.*"bounds":\[\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2 \3 \4/p' <<<"${S1[9]}")

# A saved level 1 one step before its exit door opens: the walkthrough up to the last key's
# zoom spot, then the app goes to the back (which saves).
end_line=$(grep -n '^tap StartGameMc.MainGameMc1.Clip3.m24$' "$walkthrough" | tail -n 1 | cut -d: -f1)
mkdir -p "$work/near_end"
{ head -n $((end_line - 1)) "$walkthrough" | grep -v '^expect'; echo "wait 500"; echo deactivate; echo "frames 1"; } \
  >"$work/near_end.drive"
# Survey 2: continue that game and find the zoom spot, the key in the bar and its drop target.
cat >"$work/survey2.drive" <<'EOF'
wait 4800
tap play_btn
tap next_btns
tap L1
wait 2500
expect get StartGameMc.MainGameMc1.LOADBTN frame 2
tap StartGameMc.MainGameMc1.LOADBTN
frames 2
get StartGameMc.MainGameMc1.Clip3.m24
tap StartGameMc.MainGameMc1.Clip3.m24
frames 2
get StartGameMc.MainGameMc1.PAN_MC.CONT_MC.md19
get StartGameMc.MainGameMc1.Clip3.m24.m24_1.hitMc
EOF
if ! "$drive" --ads none --store-dir "$work/near_end" "$work/near_end.drive" >/dev/null 2>"$work/near_end.err" ||
   [ ! -s "$work/near_end/Morvane_01.json" ]; then
  echo "FAIL the driver could not build the saved game near the exit door: $(cat "$work/near_end.err")"
  failures=1
  exit 1
fi
cp -r "$work/near_end" "$work/near_end_survey"
mapfile -t S2 < <("$drive" --ads none --store-dir "$work/near_end_survey" "$work/survey2.drive" 2>"$work/survey2.err")
if [ ${#S2[@]} -ne 3 ]; then
  echo "FAIL the driver's survey of the saved game: $(cat "$work/survey2.err")"
  failures=1
  exit 1
fi
read -r spot_x spot_y <<<"$(centre_of "${S2[0]}")"
read -r key_x key_y <<<"$(centre_of "${S2[1]}")"
read -r target_x target_y <<<"$(centre_of "${S2[2]}")"

# --- the game's window

# Starts the game in a window of that size and waits for the window; sets GAME_PID and WID.
launch() {  # name WxH
  run=$1
  : >"$work/$run.err"
  "$game" --verbose --size "$2" >"$work/$run.out" 2>"$work/$run.err" &
  GAME_PID=$!
  pids+=("$GAME_PID")
  WID=""
  for _ in $(seq 100); do
    WID=$(xdotool search --pid "$GAME_PID" --name '^Morvane$' 2>/dev/null | head -n 1)
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "$WID" ] || { bad "$run: the window did not open"; return 1; }
  xdotool windowactivate --sync "$WID" 2>/dev/null
  size
}
# The window's size now, in WIN_W and WIN_H.
size() {
  eval "$(xdotool getwindowgeometry --shell "$WID" | grep -E '^(WIDTH|HEIGHT)=')"
  WIN_W=$WIDTH
  WIN_H=$HEIGHT
}
# Window pixel of a stage point (the stage is stretched over the window, each axis on its own).
to_window() { awk -v x="$1" -v y="$2" -v w="$WIN_W" -v h="$WIN_H" 'BEGIN { printf "%d %d", x * w / 800, y * h / 480 }'; }
click() {  # stage x y
  xdotool mousemove --window "$WID" $(to_window "$1" "$2") click 1
}
# The colour of the window at a stage point, as #rrggbb.
pixel() {
  local p
  p=$(to_window "$1" "$2")
  import -window "$WID" -crop "1x1+${p% *}+${p#* }" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}
# A fingerprint of a stage rectangle as drawn in the window.
region() {  # x y w h
  local a b
  a=$(to_window "$1" "$2")
  b=$(to_window "$3" "$4")
  import -window "$WID" -crop "${b% *}x${b#* }+${a% *}+${a#* }" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
shot() {  # name: a picture of the window
  import -window "$WID" "$work/desktop-$1.png" 2>/dev/null
  [ -n "$shots" ] && cp "$work/desktop-$1.png" "$shots/desktop-$1.png"
  [ -s "$work/desktop-$1.png" ]
}
near() {  # colour want: each channel within 24
  [ -n "$1" ] || return 1
  local a=${1#\#} b=${2#\#} i
  for i in 0 2 4; do
    local d=$(( 16#${a:$i:2} - 16#${b:$i:2} ))
    [ ${d#-} -le 24 ] || return 1
  done
}
# Waits until the game's log holds a line at least N times; false after the timeout.
wait_log() {  # line count seconds
  local i
  for ((i = 0; i < $3 * 10; i++)); do
    [ "$(grep -cxF "[debug] $1" "$work/$run.err")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_file() {  # path seconds: until it exists
  local i
  for ((i = 0; i < $2 * 10; i++)); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}
wait_gone() {  # path seconds: until it does not exist
  local i
  for ((i = 0; i < $2 * 10; i++)); do [ -e "$1" ] || return 0; sleep 0.1; done
  return 1
}
# Waits for the game to end; its exit code in EXIT_CODE (empty if it did not end in time).
wait_exit() {  # seconds
  local i
  EXIT_CODE=""
  for ((i = 0; i < $1 * 10; i++)); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"
      EXIT_CODE=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}
saved() {  # key: its value in the store file
  sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p" "$store_file"
}
white() { near "$(pixel "$closein_x" "$closein_y")" "#ffffff"; }
banner_up() { near "$(pixel "$banner_x" "$banner_y")" "#fff4c2"; }
time_shown() { region $time_box; }

# Loader, its sample advert, title, instructions: up to level select with its banner.
to_level_select() {  # with_shots
  check "$run: the sample advert comes up at the loader's end" wait_log interstitial_showHandler 1 15
  check "$run: the advert's close button is drawn where the stage puts it" white
  [ "$1" = 1 ] && check "$run: screenshot of the sample advert" shot advert
  click "$close_x" "$close_y"
  sleep 0.5
  # The advert would close by itself only after 5 s: gone now means the click closed it.
  check "$run: a click on its close button closes the advert" eval '! white'
  check "$run: the title follows the loader" wait_log "PlayGoFun came 1st" 1 5
  sleep 1.2
  click "$play_x" "$play_y"
  sleep 0.8
  click "$next_x" "$next_y"
  check "$run: level select shows the banner" wait_log adView_loadedHandler 1 5
  sleep 0.3
  check "$run: the banner is drawn at the bottom of the stretched stage" banner_up
  [ "$1" = 1 ] && check "$run: screenshot of level select with the banner" shot level-select
}

# --- run 1: adverts, exit dialog at level select, a resized window, focus, minimise, exit
rm -rf "$XDG_DATA_HOME"
launch run1 1000x700 || exit 1
check "run1: the window opens at 1000x700" test "$WIN_W" = 1000 -a "$WIN_H" = 700
to_level_select 1

# Another size and shape: the stage follows, and clicks still land on what is drawn.
xdotool windowsize "$WID" 640 560
for _ in $(seq 30); do size; [ "$WIN_W" = 640 ] && [ "$WIN_H" = 560 ] && break; sleep 0.1; done
sleep 0.4
check "run1: the window was resized to 640x560" test "$WIN_W" = 640 -a "$WIN_H" = 560
check "run1: the banner is stretched with the window" banner_up
before=$(pixel "$yesin_x" "$yesin_y")
xdotool key Escape
sleep 0.5
dialog=$(pixel "$yesin_x" "$yesin_y")
check "run1: Escape at level select opens the exit dialog at once" eval '! near "$dialog" "$before"'
check "run1: Escape takes the banner away" eval '! banner_up'
check "run1: screenshot of the exit dialog" shot exit-dialog
click "$no_x" "$no_y"
check "run1: the dialog's \"no\" brings a new banner" wait_log adView_loadedHandler 2 5
sleep 0.3
check "run1: \"no\" hides the dialog" near "$(pixel "$yesin_x" "$yesin_y")" "$before"
check "run1: the new banner is drawn" banner_up

# Level 1, a new game, at 640x560.
click "$l1_x" "$l1_y"
sleep 3
click "$newgame_x" "$newgame_y"
sleep 2.5

# Focus lost: the level is saved and the score and countdown stop until the focus comes back.
rm -f "$store_file"
xev -geometry 120x80+1100+700 -name desktop-check-other >/dev/null 2>&1 &
other=$!
pids+=("$other")
other_wid=""
for _ in $(seq 50); do
  other_wid=$(xdotool search --pid "$other" --name desktop-check-other 2>/dev/null | head -n 1)
  [ -n "$other_wid" ] && break
  sleep 0.1
done
xdotool windowactivate --sync "$other_wid" 2>/dev/null
check "run1: leaving the window (focus lost) saves the level" wait_file "$store_file" 3
check "run1: the saved level is a game in play" test "$(saved GME_STARTED)" = true
score_focus=$(saved Score)
t1=$(time_shown)
sleep 2.3
t2=$(time_shown)
check "run1: the countdown stands still while the window has no focus" test "$t1" = "$t2"
xdotool windowactivate --sync "$WID" 2>/dev/null
sleep 2.3
check "run1: the countdown runs again with the focus back" test "$(time_shown)" != "$t2"

# Minimised: saved again, paused, and running again once restored.
rm -f "$store_file"
xdotool windowminimize --sync "$WID" 2>/dev/null
check "run1: minimising the window saves the level" wait_file "$store_file" 3
score_min=$(saved Score)
check "run1: the score went on between focus and minimise ($score_focus, then $score_min)" \
  test "$score_min" -gt "$score_focus"
sleep 2.3
xdotool windowactivate --sync "$WID" 2>/dev/null
sleep 0.5
t1=$(time_shown)
sleep 2.3
check "run1: the countdown runs again once the window is restored" test "$(time_shown)" != "$t1"

# Escape during play: the exit advert, then the dialog 1.2 s after the key; "yes" ends the game.
rm -f "$store_file"
key_at=$(now_ms)
xdotool key Escape
check "run1: Escape during play asks for the exit advert" wait_log here 1 3
check "run1: the sample advert comes up" wait_log interstitial_showHandler 2 3
sleep 0.2
check "run1: its close button is drawn" white
click "$close_x" "$close_y"
sleep 0.2
check "run1: a click on its close button closes it" eval '! white'
check "run1: the dialog is not up yet: it waits for the advert's follow-up" \
  eval '! near "$(pixel "$yesin_x" "$yesin_y")" "$dialog"'
dialog_at=""
for _ in $(seq 40); do
  if near "$(pixel "$yesin_x" "$yesin_y")" "$dialog"; then dialog_at=$(now_ms); break; fi
  sleep 0.05
done
check "run1: the exit dialog comes up" test -n "$dialog_at"
[ -n "$dialog_at" ] && echo "     measured: the dialog showed $((dialog_at - key_at)) ms after the key (the game waits 1200 ms)"
check "run1: the dialog saved the level" wait_file "$store_file" 3
rm -f "$store_file"
yes_at=$(now_ms)
click "$yes_x" "$yes_y"
check "run1: the dialog's \"yes\" ends the game" wait_exit 10
echo "     measured: the game ended $(($(now_ms) - yes_at)) ms after the click"
check "run1: ... with exit code 0" test "${EXIT_CODE:-none}" = 0
check "run1: \"yes\" saved the level" test -s "$store_file"
score_exit=$(saved Score)

# --- run 2: continue the saved game, then close the window (Alt+F4 through the window manager)
launch run2 900x500 || exit 1
to_level_select 0
click "$l1_x" "$l1_y"
sleep 3
click "$loadbtn_x" "$loadbtn_y"
sleep 2.5
# Minimised while the exit advert is up: the advert ends by itself (5 s) while the window is
# still minimised, and that must not bring the game back: the score stays until the restore.
xdotool key Escape
check "run2: Escape during play brings the exit advert" wait_log interstitial_showHandler 2 3
rm -f "$store_file"
xdotool windowminimize --sync "$WID" 2>/dev/null
check "run2: minimising over the advert saves the level" wait_file "$store_file" 3
score_min=$(saved Score)
sleep 9
xdotool windowactivate --sync "$WID" 2>/dev/null
rm -f "$store_file"
xdotool windowactivate --sync "$other_wid" 2>/dev/null
check "run2: back and away again saves the level" wait_file "$store_file" 3
score_back=$(saved Score)
check "run2: the score stood still while minimised, also after the advert ended ($score_min, then $score_back)" \
  test $((score_back - score_min)) -lt 14
xdotool windowactivate --sync "$WID" 2>/dev/null
sleep 0.5
check "run2: the exit dialog waits under the advert's place" near "$(pixel "$yesin_x" "$yesin_y")" "$dialog"
rm -f "$store_file"
xdotool key alt+F4
check "run2: closing the window ends the game" wait_exit 10
check "run2: ... with exit code 0" test "${EXIT_CODE:-none}" = 0
check "run2: closing the window saved the level" test -s "$store_file"
score_close=$(saved Score)
check "run2: the continued game went on from the saved score ($score_exit, then $score_close)" \
  test "${score_close:-0}" -gt "${score_exit:-0}"

# --- run 3: the exit door opens: the sample advert between the door and the final page
rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"
cp -r "$work/near_end" "$XDG_DATA_HOME/morvane"
launch run3 1200x600 || exit 1
to_level_select 0
click "$l1_x" "$l1_y"
sleep 3
click "$loadbtn_x" "$loadbtn_y"
sleep 1
click "$spot_x" "$spot_y"
sleep 1
# The last key, dragged from the inventory bar onto its keyhole.
xdotool mousemove --window "$WID" $(to_window "$key_x" "$key_y")
sleep 0.2
xdotool mousedown 1
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$WID" $(to_window $((key_x + (target_x - key_x) * i / 8)) $((key_y + (target_y - key_y) * i / 8)))
  sleep 0.05
done
sleep 0.5
xdotool mouseup 1
check "run3: the door opens and the sample advert comes up before the final page" \
  wait_log interstitial_showHandler 2 10
sleep 0.2
check "run3: its close button is drawn" white
check "run3: screenshot of the advert after the exit door" shot level-end-advert
click "$close_x" "$close_y"
sleep 0.3
check "run3: a click on its close button closes it" eval '! white'
check "run3: the final page comes (it clears the level's store)" wait_gone "$store_file" 5
sleep 0.5
check "run3: screenshot of the final page" shot final-page
xdotool key Escape
sleep 0.5
check "run3: Escape on the final page opens the exit dialog at once" near "$(pixel "$yesin_x" "$yesin_y")" "$dialog"
click "$yes_x" "$yes_y"
check "run3: \"yes\" ends the game" wait_exit 10
check "run3: ... with exit code 0" test "${EXIT_CODE:-none}" = 0

if [ $failures -gt 0 ]; then
  echo "desktop check: $failures case(s) failed"
  exit 1
fi
echo "desktop check: all cases passed"
exit 0
