#!/usr/bin/env bash
# The game's desktop window against the floor program (bench/floor_main.cpp), as whole
# processes under Xvfb, turn about in one run (docs/performance.md, "Nothing moving"):
#   bench/idle_measure.sh [BUILD_DIR] [ROUNDS]     (default build/release, 5)
# Per round and program: 60 frame steps (the loader's bar) and 900 (the loader, its advert, then
# a still title; "after the last draw" is the still screen's cost, over more than 20 s); and the
# game's 600 (the loader, its advert, a still title) for its wake-ups and loop.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
rounds="${2:-5}"
run() {  # label program frames
  local out
  out=$(xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/time -f "peak %M KiB" "$2" --frames "$3" --timing 2>&1 |
    grep -E '^timing|^peak' | tr '\n' ' ')
  echo "$1 $3: $out"
}
for r in $(seq "$rounds"); do
  echo "== round $r, load $(cut -d' ' -f1 /proc/loadavg)"
  for frames in 60 900; do
    run game "$build/app/morvane" "$frames"
    run floor "$build/bench/morvane-floor" "$frames"
  done
  run game "$build/app/morvane" 600
done
