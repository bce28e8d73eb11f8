#!/usr/bin/env bash
# Set-up, build and run every test: installs what is missing, builds a preset (release by
# default, or "asan" for the sanitizer build) and runs CTest. Builds and tests run MORVANE_JOBS
# at once (default: the machine's cores); MORVANE_WERROR=ON makes warnings errors (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
jobs="${MORVANE_JOBS:-$(nproc)}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
# The release run also fuzzes each input reader for a fixed number of runs (scripts/fuzz.sh).
if [ "$preset" = release ]; then bash scripts/fuzz.sh; fi
# The browser build's tests, once, with the release run.
if [ "$preset" = release ]; then
  bash scripts/test_web.sh
fi
