#!/usr/bin/env bash
# Installs what is missing, checks the include layers, builds the debug build with sanitizers and runs every test, fuzzes
# the level loader for 30 s, then proves every shipped level on the release build, builds and tests the web build
# (tests/web/run.sh) and makes a short smoke run of the benchmarks on the release build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
# An include that crosses the layers the wrong way, or of a library not linked, fails before
# anything is built.
python3 tools/check-layers.py
jobs=$(nproc)

cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
./build/fuzz/fuzz/level_fuzz -max_total_time=30 -dict=fuzz/level.dict "$corpus" fuzz/seeds levels

cmake --preset release
cmake --build --preset release -j "$jobs"
bash tests/install/deb_test.sh build/release
# Every shipped level must still prove itself on the release build.
./build/release/brikolt prove
# The web build, its solutions compared with the release build's, and the phone browser.
bash tests/web/run.sh build/release/brikolt
./build/release/brikolt-bench --smoke
