#!/bin/sh
# Runs one scenario script with the test driver: run.sh <morvane-drive> <script.drive>
#
# A script may start with a line "#! options: ..." whose words are passed to the driver before
# the script (for example "#! options: --ads none"); the driver itself skips the line as a
# comment. A line "#! continues: other.drive" plays that script (from the same folder, with its
# options) first and this one after it, so that a scenario can start where another ends.
# The scenario fails when the driver exits with anything but 0; its output and its
# messages are printed then, so that a failing run shows what it saw.
set -u
if [ $# -ne 2 ]; then
  echo "usage: run.sh <morvane-drive> <script.drive>" >&2
  exit 2
fi
drive=$1
script=$2
if [ ! -r "$script" ]; then
  echo "run.sh: cannot read $script" >&2
  exit 2
fi

options=$(sed -n '1s/^#! *options: *//p' "$script")
base=$(sed -n 's/^#! *continues: *//p' "$script" | head -n 1)
out=$(mktemp) || exit 2
whole=$(mktemp) || exit 2
trap 'rm -f "$out" "$whole"' EXIT
if [ -n "$base" ]; then
  base="$(dirname "$script")/$base"
  if [ ! -r "$base" ]; then
    echo "run.sh: cannot read $base, which $(basename "$script") continues" >&2
    exit 2
  fi
  [ -n "$options" ] || options=$(sed -n '1s/^#! *options: *//p' "$base")
  cat "$base" "$script" >"$whole"
  script=$whole
fi

# The options are words without quotes, so they are split on purpose.
# shellcheck disable=SC2086
"$drive" $options "$script" >"$out" 2>&1
status=$?
if [ $status -ne 0 ]; then
  echo "scenario $(basename "$2") failed (exit $status); driver output:"
  cat "$out"
  exit 1
fi
exit 0
