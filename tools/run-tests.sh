#!/usr/bin/env bash
# Installs what is missing, checks the include layers and the functions' lengths, builds the debug build with
# sanitizers and runs every test, fuzzes the level loader for 30 s, then proves every shipped level on the release
# build, builds and tests the web build (tests/web/run.sh) and makes a short smoke run of the benchmarks on the release
# build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
# An include that crosses the layers the wrong way, or of a library not linked, fails before
# anything is built.
python3 tools/check-layers.py
# So does a function grown past 60 lines.
python3 tools/check-function-length.py
jobs=$(nproc)

cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
./build/fuzz/fuzz/level_fuzz -max_total_time=20 -dict=fuzz/level.dict "$corpus" fuzz/seeds levels
# A third of the fuzzing time goes to large levels made of repeated pieces (megabytes of text).
mkdir "$corpus/large"
./build/fuzz/fuzz/large_level_fuzz -max_total_time=10 "$corpus/large" fuzz/seeds-large

cmake --preset release
cmake --build --preset release -j "$jobs"
# The Debian package, built as Debian's games layout wants it: lintian-clean, installable anywhere.
cmake --preset package
cmake --build --preset package -j "$jobs"
bash tests/install/install_test.sh build/package
bash tests/install/deb_test.sh build/package
# Every shipped level must still prove itself on the release build.
./build/release/brikolt prove
# The web build, its solutions compared with the release build's, and the phone browser.
bash tests/web/run.sh build/release/brikolt
./build/release/brikolt-bench --smoke
