#!/usr/bin/env bash
# The game's desktop window against the floor program (bench/floor_main.cpp), as whole
# processes under Xvfb, turn about in one run (docs/performance.md, "Nothing moving"):
#   bench/idle_measure.sh [BUILD_DIR] [ROUNDS]     (default build/release, 5)
# Per round and program: 60 frame steps (the loader's bar), 600 (the loader, its advert, a
# still title) and 900 (300 more of the still title: the still screen's cost is the difference).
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
  for frames in 60 600 900; do
    run game "$build/app/morvane" "$frames"
    run floor "$build/bench/morvane-floor" "$frames"
  done
done
