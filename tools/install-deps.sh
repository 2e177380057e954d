#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests, the package checks and the benchmarks
# need (both commands of the README). Safe to run again: it only asks apt for what is missing,
# and so needs root (or sudo) only when something is.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates file
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libvorbis-dev
  fonts-dejavu-core libfontconfig-dev
  libsqlite3-dev sqlite3
  nlohmann-json3-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm lld
  xvfb xauth xdotool python3
  lintian desktop-file-utils appstream debootstrap
  emscripten nodejs tcl python3-fonttools chromium
)
# Some machines carry a nodejs that brings its own npm, which Debian's npm conflicts with.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: installing ${missing[*]} needs root: run this script as root, or install sudo" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
