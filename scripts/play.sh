#!/usr/bin/env bash
# Set-up, build and play: installs what is missing, builds the release preset, opens the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/app/morvane "$@"
