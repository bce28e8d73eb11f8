#!/usr/bin/env bash
# Builds the browser build's page and serves it:  bash scripts/web.sh [PORT]   (default 8080)
# Installs what is missing, builds the Cairo stack for wasm once per machine (a few minutes the
# first time, cached after), builds the page into build/web/page and serves it on localhost.
# WEB_HOST=0.0.0.0 serves it to the local network too, for a phone (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web --target morvane-web
exec node web/serve.js build/web/page "${1:-8080}" "${WEB_HOST:-127.0.0.1}"
