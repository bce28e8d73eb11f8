#!/usr/bin/env bash
# Builds the Debian package from the build and checks what it holds and what it depends on.
#     package_check.sh BUILD_DIR
set -euo pipefail
build="$1"
command -v dpkg-shlibdeps >/dev/null || { echo "skipped: dpkg-dev is missing"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb="$(ls "$work"/morvane_*.deb)"
info="$(dpkg-deb -f "$deb" Package Depends Section)"
echo "$info"
grep -q '^Depends:.*libsdl2' <<<"$info" || { echo "FAIL: the package does not depend on SDL2"; exit 1; }
grep -q '^Depends:.*libcairo2' <<<"$info" || { echo "FAIL: the package does not depend on Cairo"; exit 1; }
files="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/morvane ./usr/share/morvane/art/game.json ./usr/share/applications/morvane.desktop; do
  grep -q " $f\$" <<<"$files" || { echo "FAIL: the package has no $f"; exit 1; }
done
echo "package $(basename "$deb") is whole"
