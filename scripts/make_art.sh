#!/usr/bin/env bash
# Makes the game's assets folder from the sources: runs every art generator into OUT/art, copies
# the hand-written art files and the sounds, writes the walkthrough pages and the icons. The build runs it (the assets target); the
# generated files are never committed, so the art cannot drift from its generators.
#     bash scripts/make_art.sh OUT
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUT" >&2; exit 2; }
src="$(cd "$(dirname "$0")/.." && pwd)/assets"
out="$1"
tmp="$out.tmp"
rm -rf "$tmp"
mkdir -p "$tmp/art" "$tmp/sounds"
# Hand-written art: every .json under assets/art outside the generators' folders.
(cd "$src/art" && find . -name '*.json' -not -path './kit/*' -print0 | xargs -0 -r cp --parents -t "$tmp/art")
cp "$src"/sounds/*.wav "$tmp/sounds/"
# Each generator: assets/art/<part>/make_*.py --out DIR.
for gen in "$src"/art/*/make_*.py; do
  "${PYTHON:-python3}" "$gen" --out "$tmp/art"
done
# The display face and its licence, from Debian's fonts-lobster (scripts/setup.sh installs it):
# the renderer loads it from the assets folder, never from the system's fonts.
mkdir -p "$tmp/fonts"
lobster=/usr/share/fonts/opentype/lobster/lobster.otf
[ -f "$lobster" ] || { echo "$0: $lobster is missing: install fonts-lobster (scripts/setup.sh)" >&2; exit 1; }
cp "$lobster" "$tmp/fonts/lobster.otf"
cp /usr/share/doc/fonts-lobster/copyright "$tmp/fonts/lobster.LICENSE"
# The walkthrough pages the hint button opens, from the marks in the walkthrough scripts.
"${PYTHON:-python3}" "$src/../scripts/make_walkthrough.py" --out "$tmp"
# The icon: the drawing itself and PNGs of the sizes desktops look for (window icon: 64x64).
mkdir -p "$tmp/icons/hicolor/scalable/apps"
cp "$src/icons/morvane.svg" "$tmp/icons/hicolor/scalable/apps/morvane.svg"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$tmp/icons/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$src/icons/morvane.svg" -o "$tmp/icons/hicolor/${size}x${size}/apps/morvane.png"
done
# Swap the new folder in whole, so a failed run never leaves a half-written one behind.
rm -rf "$out"
mv "$tmp" "$out"
