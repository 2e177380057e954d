#!/usr/bin/env bash
# Every shipped level's solution, played by the headless level runner natively and as wasm
# under node, ends the same: outcome, moves, frames and the bits of every piece's final pose.
# solutions_test.sh NATIVE_BRIKOLT BRIKOLT_NODE_JS [LEVELS_DIR]
set -euo pipefail
native=$1
wasm=$2
levels=${3:-$(dirname "$0")/../../levels}
count=$(find "$levels" -maxdepth 1 -name 'Level-*.json' | wc -l)
[ "$count" -gt 0 ] || { echo "no levels in $levels"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Node 20 rejects the flag emscripten's runner passes by default, and must not fetch the files.
# The node build finds the game's files where the variables say: the levels under test, the
# settings beside them, the sounds its own build wrote.
assets=$(cd "$levels/.." && pwd)
audio=$(cd "$(dirname "$wasm")" && pwd)/audio
run_wasm() { BRIKOLT_ASSETS_DIR=$assets BRIKOLT_AUDIO_DIR=$audio node --no-experimental-fetch "$wasm" "$@"; }

failed=0
for n in $(seq 1 "$count"); do
  a=$("$native" play --headless --level "$n" --solution --data-dir "$tmp/native-$n" 2>/dev/null | tail -n 1)
  b=$(run_wasm play --headless --level "$n" --solution --data-dir "$tmp/wasm-$n" 2>/dev/null | tail -n 1)
  case $a in *'"poses":'*) ;; *) echo "Level-$n: no result natively: $a"; failed=1; continue ;; esac
  if [ "$a" != "$b" ]; then
    echo "Level-$n differs: native $a, wasm $b"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "$count solutions end alike natively and in wasm"
