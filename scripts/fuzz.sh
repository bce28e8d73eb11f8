#!/usr/bin/env bash
# Fuzzes the art parser, the store loader and the driver's line reader with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer (the fuzz preset, clang 14), each for a fixed
# number of runs from its seeds: the game's art, real saved stores and the scenario scripts.
# An input that crashes is kept under tests/data/fuzz/<target>/, where the normal test suite
# replays it (tests/fuzz_replay_test.cpp); the script then fails.
#     bash scripts/fuzz.sh            # CI's short run (about a minute in all)
#     FUZZ_SCALE=20 bash scripts/fuzz.sh   # twenty times the runs
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
scale="${FUZZ_SCALE:-1}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz-art fuzz-store fuzz-driver morvane_assets
bin="$root/build/fuzz/fuzz"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seed() {  # target files...: copies the seeds into the target's corpus
  local target="$1"
  shift
  mkdir -p "$work/seeds-$target" "$work/corpus-$target"
  local f
  for f in "$@"; do
    [ -f "$f" ] && cp "$f" "$work/seeds-$target/$(echo "$f" | tr '/' '_')"
  done
}
shopt -s nullglob globstar
seed art build/fuzz/assets/art/**/*.json tests/data/art/**/*.json tests/data/test_level/*.json \
         tests/data/fuzz/art/*
seed store tests/data/stores/*.json tests/data/fuzz/store/*
seed driver tests/scenarios/*.drive tests/data/fuzz/driver/*

failed=0
run() {  # target runs max_len
  local target="$1" runs=$(($2 * scale)) started=$SECONDS
  if ! "$bin/fuzz-$target" -runs="$runs" -max_len="$3" -timeout=30 -rss_limit_mb=4096 \
       -print_final_stats=0 -artifact_prefix="$work/crash-$target-" \
       "$work/corpus-$target" "$work/seeds-$target" >"$work/$target.log" 2>&1; then
    echo "fuzz-$target: FAILED"
    tail -n 40 "$work/$target.log"
    local c
    for c in "$work"/crash-"$target"-*; do
      local kept="tests/data/fuzz/$target/$(basename "$c" | sed "s/^crash-$target-//")"
      cp "$c" "$kept"
      echo "fuzz-$target: input kept as $kept (the test suite replays it)"
    done
    failed=1
    return
  fi
  echo "fuzz-$target: $runs runs in $((SECONDS - started)) s, no crash ($(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -n 1))"
}
run art 15000 262144
run store 400000 65536
run driver 40000 4096
exit "$failed"
