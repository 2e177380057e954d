#!/usr/bin/env bash
# Installs what is missing, builds the debug build with sanitizers, runs every test, then a
# short smoke run of the benchmarks on the release build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
jobs=$(nproc)

cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

cmake --preset release
cmake --build --preset release -j "$jobs"
./build/release/brikolt-bench --smoke
