#!/usr/bin/env bash
# The browser build's tests: builds the `web` preset (the Cairo stack for wasm comes from
# scripts/web_deps.sh, cached per machine), runs the GoogleTest suite and every driver scenario
# under Node against the wasm build (ctest --preset web), then the page end to end in Debian's
# chromium driven by playwright-core (tests/web/e2e.js), its title compared with the native
# driver's drawing of the same moment. Screenshots and measurements land in build/web/e2e.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export NODE_PATH=/usr/share/nodejs

cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web -j "${MORVANE_JOBS:-$(nproc)}"

# The desktop's drawing of the title, from the native driver.
cmake --preset release >/dev/null
cmake --build --preset release --target morvane-drive morvane_assets
out=build/web/e2e
mkdir -p "$out"
printf 'wait 4800\nad close\nwait 400\nshot %s\n' "$out/native-title.png" >"$out/native-title.drive"
build/release/app/morvane-drive "$out/native-title.drive"

if [ ! -f node_modules/playwright-core/package.json ]; then
  if ! command -v npm >/dev/null; then  # Debian's nodejs comes without it
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
  fi
  npm ci --no-audit --no-fund --loglevel=error
fi
log="$out/serve.log"
node web/serve.js build/web/page 0 127.0.0.1 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
  grep -q '^serving' "$log" && break
  sleep 0.1
done
url="$(sed -n 's/^serving .* on //p' "$log")"
[ -n "$url" ] || { echo "test_web: the page's server did not start" >&2; cat "$log" >&2; exit 1; }
node tests/web/e2e.js "$url" "$out/native-title.png" "$out"
