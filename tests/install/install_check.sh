#!/usr/bin/env bash
# Installs the build into a new prefix and runs the installed game from outside the source tree,
# under a private X server: it must find its own data, draw the loader and write a screenshot.
# Also validates the menu entry and the metainfo and answers --help and --version.
#     install_check.sh BUILD_DIR
# Exits 77 (skipped) when the X server or the validators are missing.
set -euo pipefail
build="$1"
for tool in xvfb-run desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/morvane share/morvane/art/game.json share/morvane/sounds/Button.wav \
         share/morvane/walkthrough/level1.html share/applications/morvane.desktop \
         share/metainfo/example.morvane.Morvane.metainfo.xml \
         share/icons/hicolor/scalable/apps/morvane.svg share/icons/hicolor/64x64/apps/morvane.png; do
  [ -e "$prefix/$f" ] || { echo "FAIL: the install has no $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/morvane.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/example.morvane.Morvane.metainfo.xml" >/dev/null || {
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/example.morvane.Morvane.metainfo.xml"; exit 1; }

"$prefix/bin/morvane" --version | grep -qx "morvane [0-9.]*" || { echo "FAIL: --version"; exit 1; }
"$prefix/bin/morvane" --help | grep -q -- "--verbose" || { echo "FAIL: --help"; exit 1; }

# From a folder that is not the source tree, with no hint where the data is: the program must
# take its installed data. Stores go to a folder of the check's own.
cd "$work"
env -u MORVANE_ASSETS XDG_DATA_HOME="$work/data" HOME="$work" \
  xvfb-run -a -s "-screen 0 1280x800x24" "$prefix/bin/morvane" --frames 30 --screenshot "$work/shot.png" 2>"$work/stderr"
[ -s "$work/shot.png" ] || { echo "FAIL: no screenshot"; cat "$work/stderr"; exit 1; }
colours="$(identify -format %k "$work/shot.png")"
[ "$colours" -gt 50 ] || { echo "FAIL: the shot has only $colours colours: nothing drawn"; exit 1; }
# Quiet by default: no debug lines without --verbose.
if grep -q '^\[debug\]' "$work/stderr"; then echo "FAIL: debug lines without --verbose"; cat "$work/stderr"; exit 1; fi
echo "installed game ran from $prefix and drew $colours colours"
