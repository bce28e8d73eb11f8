#!/usr/bin/env bash
# A long soak of the monkey and the solver (docs/reliability.md): JOBS processes in parallel, each
# with its own seed, each playing RUNS runs of EVENTS events from the saved games of every step of
# the walkthroughs. Builds the preset first (asan by default: the sanitizers watch every event).
#     bash scripts/soak.sh [PRESET] [JOBS] [RUNS] [EVENTS] [-- monkey options...]
#     bash scripts/soak.sh asan 10 350 300 -- --walkthrough tests/scenarios/level1_walkthrough.drive
# Seeds are 1000 + job number (SEED_BASE overrides 1000). Each job's output is kept in
# build/<preset>/soak/seed-N.txt; the script fails when any job found a failure or crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
jobs="${2:-$(nproc)}"
runs="${3:-350}"
events="${4:-300}"
shift $(( $# < 4 ? $# : 4 ))
[ "${1:-}" = "--" ] && shift
base="${SEED_BASE:-1000}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target morvane-monkey morvane_assets
bin="build/$preset/tests/morvane-monkey"
out="build/$preset/soak"
mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
started=$SECONDS
pids=()
for ((j = 0; j < jobs; j++)); do
  "$bin" --seed $((base + j)) --runs "$runs" --events "$events" "$@" >"$out/seed-$((base + j)).txt" 2>&1 &
  pids+=($!)
done
failed=0
for ((j = 0; j < jobs; j++)); do
  if ! wait "${pids[$j]}"; then failed=1; fi
done
events_total=0
for ((j = 0; j < jobs; j++)); do
  f="$out/seed-$((base + j)).txt"
  line="$(grep '^monkey seed' "$f" || echo "monkey seed $((base + j)): no summary (crashed?)")"
  echo "$line"
  n="$(echo "$line" | sed -n 's/.* runs, \([0-9]*\) events.*/\1/p')"
  events_total=$((events_total + ${n:-0}))
  grep -E '^FAIL|ERROR: (Address|Leak)Sanitizer|runtime error' "$f" | head -n 5 || true
done
echo "soak: $jobs jobs, $events_total events in $((SECONDS - started)) s, $([ $failed -eq 0 ] && echo 'no failure' || echo 'FAILED')"
exit "$failed"
