#!/usr/bin/env bash
# Run after each link of the browser build: node_executable.sh PROGRAM.js LINK-FLAGS...
# A program linked for Node (-sNODERAWFS=1) becomes an executable with a Node first line (Node
# 20 needs --no-experimental-fetch for emscripten's loader to read the .wasm from disk). Others
# (the page) are left as they are.
set -euo pipefail
js="$1"
shift
case " $* " in *" -sNODERAWFS=1 "*) ;; *) exit 0 ;; esac
line='#!/usr/bin/env -S node --no-experimental-fetch'
if [ "$(head -n 1 "$js")" != "$line" ]; then
  { echo "$line"; cat "$js"; } >"$js.tmp"
  mv "$js.tmp" "$js"
fi
chmod +x "$js"
