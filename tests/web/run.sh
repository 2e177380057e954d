#!/usr/bin/env bash
# The web build and its tests: builds the libraries once (cached in build/web-deps), the game
# for the browser and for node, then checks the first download's size, plays every solution
# natively and in wasm alike, and plays level 1 in headless Chromium dressed as a phone.
# run.sh NATIVE_BRIKOLT   (a native build of the same tree: the solutions are compared with it)
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$1
jobs=${BRIKOLT_WEB_JOBS:-$(nproc)}

BRIKOLT_WEB_JOBS=$jobs bash tools/web/build-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

# The page's first download: every file it fetches before level 1 is playable, each gzipped.
limit=2000000
total=0
for f in index.html sizes.json manifest.webmanifest favicon.png brikolt.js brikolt.wasm brikolt.data; do
  size=$(gzip -9c "build/web/$f" | wc -c)
  echo "web: $f $(stat -c %s "build/web/$f") bytes, $size gzipped"
  total=$((total + size))
done
echo "web: first download $total bytes gzipped (limit $limit)"
[ "$total" -le "$limit" ] || { echo "web: the first download is over $limit bytes gzipped"; exit 1; }

bash tests/web/solutions_test.sh "$native" build/web-build/brikolt-node.js

# The browser and its driver: Debian's chromium, puppeteer-core at a known version.
if ! command -v chromium >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends chromium
fi
tools=build/web-tools
if [ ! -d "$tools/node_modules/puppeteer-core" ]; then
  mkdir -p "$tools"
  echo '{"private": true}' >"$tools/package.json"
  npm install --prefix "$tools" --no-audit --no-fund puppeteer-core@24.43.1 >/dev/null
fi
mkdir -p build/web-test
NODE_PATH=$tools/node_modules node tests/web/browser_test.js build/web build/web-test
