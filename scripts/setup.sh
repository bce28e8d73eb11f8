#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, only if something is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libcairo2-dev libfontconfig-dev libsdl2-dev fonts-dejavu-core
          iproute2 emscripten gperf python3-fonttools xvfb xauth xdotool openbox imagemagick x11-utils python3 fonts-lobster librsvg2-bin desktop-file-utils appstream
          chromium
          clang-14 libclang-rt-14-dev)
if ! dpkg -s "${packages[@]}" >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}"
fi
