#!/usr/bin/env bash
# Whole-process measurements of a release build, as recorded in docs/performance.md:
#   bench/measure.sh [BUILD_DIR]      (default build/release)
# 1. the benchmarks (median of 5 runs each);
# 2. morvane-drive on the real game: launch to level 1's first room, 30 s of play, two shots;
# 3. the desktop window under Xvfb for 300 frame steps (10 s) with its own --timing report.
# Needs /usr/bin/time and xvfb-run (scripts/setup.sh installs xvfb and xauth).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

echo "== machine"
echo "$(nproc) cores, $(free -h | awk '/^Mem:/ {print $2}') memory, $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg)"
grep -m1 'model name' /proc/cpuinfo || true

echo "== benchmarks"
"$build/bench/morvane_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E '_median|^Benchmark'

echo "== morvane-drive: launch to level 1, 30 s of play, two shots (3 runs)"
cat >"$out/play.drive" <<EOF
frames 2
wait 6000
tap play_btn
wait 500
tap next_btns
wait 1000
tap L1
frames 1
wait 1900
tap StartGameMc.MainGameMc1.Play_level
wait 2000
expect get StartGameMc.MainGameMc1 label "a1"
shot $out/room1.png
tap StartGameMc.MainGameMc1.RightBtn
wait 30000
shot $out/room2.png
EOF
for _ in 1 2 3; do
  /usr/bin/time -f "%e s wall, %U s user, %S s system, %M KiB peak" "$build/app/morvane-drive" --ads none "$out/play.drive"
done

echo "== desktop window under Xvfb, 300 frame steps"
xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/time -f "%e s wall, %U s user, %S s system, %M KiB peak" \
  "$build/app/morvane" --screenshot "$out/window.png" --frames 300 --timing 2>&1 |
  grep -E '^timing|KiB peak'
