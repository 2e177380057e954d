#!/usr/bin/env bash
# Installs the web toolchain and builds the libraries the WebAssembly build links, from Debian's
# own source packages, into build/web-deps/prefix. A second run finds the stamp and does nothing.
#
# Debian's emscripten cannot fetch its SDL ports (no network at build time, a frozen cache), so
# the libraries are built here. Sources come through a private APT configuration with deb-src
# lines for the same archive the system uses; the system's own sources are not touched.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD/build/web-deps
prefix=$root/prefix
stamp=$prefix/.built
jobs=${BRIKOLT_WEB_JOBS:-$(nproc)}

# tcl: SQLite makes its amalgamation with tclsh; fonttools cuts the fonts down for the page.
# Runs an apt command, waiting while another one (an unattended upgrade, a second build) holds
# the package database's lock instead of failing at once.
apt_waiting() {
  local tries=0 log
  log=$(mktemp)
  until "$@" -o DPkg::Lock::Timeout=600 2>"$log"; do
    cat "$log" >&2
    if ! grep -q 'Could not get lock' "$log" || [ $((tries += 1)) -ge 60 ]; then
      rm -f "$log"
      return 1
    fi
    echo "build-deps: waiting for the package lock"
    sleep 10
  done
  cat "$log" >&2
  rm -f "$log"
}

packages=(emscripten nodejs tcl python3-fonttools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "installing: ${missing[*]}"
  apt_waiting "${sudo_cmd[@]}" apt-get update
  apt_waiting env DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ -f "$stamp" ]; then
  exit 0
fi

# node does not find Debian's acorn on its own; emcc needs it for the JavaScript it emits.
export NODE_PATH=/usr/share/nodejs

# --- sources ---------------------------------------------------------------------------------
apt_dir=$root/apt
mkdir -p "$root/b" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$root/src"
# The system's deb stanzas, turned into deb-src ones.
: >"$apt_dir/sources.list.d/web.sources"
for f in /etc/apt/sources.list.d/*.sources; do [ -e "$f" ] || continue  # classic sources only: no match
  sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$apt_dir/sources.list.d/web.sources"
  echo >>"$apt_dir/sources.list.d/web.sources"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
else
  : >"$apt_dir/sources.list"
fi
# As root apt cannot hand the downloads to its sandbox user in this folder; it says so on every file.
sandbox=
[ "$(id -u)" -eq 0 ] && sandbox='APT::Sandbox::User "root";'
cat >"$apt_dir/apt.conf" <<EOF
$sandbox
Dir::State "$apt_dir/state";
Dir::Cache "$apt_dir/cache";
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
EOF
export APT_CONFIG=$apt_dir/apt.conf
apt-get update -qq

# package=version: the versions the web build is known to work with.
sources=(libsdl2=2.26.5 libsdl2-ttf=2.20.1 libsdl2-image=2.6.3 libsdl2-mixer=2.6.2 freetype=2.12.1 sqlite3=3.40.1
  libogg=1.3.5 libvorbis=1.3.7)
declare -A dir
for entry in "${sources[@]}"; do
  name=${entry%%=*}
  version=${entry#*=}
  found=$(find "$root/src" -maxdepth 1 -type d -name "*-$version*" | head -n 1)
  if [ -z "$found" ]; then
    (cd "$root/src" && apt-get source -qq --download-only "$name" >/dev/null &&
      for dsc in "$name"_*.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done)
    found=$(find "$root/src" -maxdepth 1 -type d -name "*-$version*" | head -n 1)
  fi
  [ -n "$found" ] || { echo "build-deps: no source for $name $version" >&2; exit 1; }
  dir[$name]=$found
done

# --- builds ----------------------------------------------------------------------------------
cmake_web() {
  local src=$1 build=$2
  shift 2
  # MinSizeRel (-Os): the libraries are most of the download, and none of them is on the hot
  # path of a frame.
  # CMAKE_FIND_ROOT_PATH: the toolchain searches the sysroot only; the prefix is searched too,
  # and SDL2_DIR keeps find_package away from the sysroot's config, which points at the port.
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
    "$@" >"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
  cmake --install "$build" >>"$build.log" 2>&1
}

echo "build-deps: SDL2"
# SDL's configure runs ~160 checks, each an emcc link; their known answers skip that.
cmake_web "${dir[libsdl2]}" "$root/b/sdl2" -C "$PWD/tools/web/sdl2-checks.cmake" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF -DSDL_ATOMIC=OFF
echo "build-deps: freetype"
cmake_web "${dir[freetype]}" "$root/b/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BROTLI=ON
echo "build-deps: SDL2_ttf"
cmake_web "${dir[libsdl2-ttf]}" "$root/b/ttf" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
echo "build-deps: SDL2_image"
cmake_web "${dir[libsdl2-image]}" "$root/b/image" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF
echo "build-deps: SDL2_mixer"
cmake_web "${dir[libsdl2-mixer]}" "$root/b/mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF
# The synthesiser writes the game's sounds as Ogg Vorbis; in the web build it runs under node.
echo "build-deps: Ogg and Vorbis (for the synthesiser)"
cmake_web "${dir[libogg]}" "$root/b/ogg" -DINSTALL_DOCS=OFF
cmake_web "${dir[libvorbis]}" "$root/b/vorbis" -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"

echo "build-deps: SQLite"
# The amalgamation is generated with the host's compiler and tclsh, then compiled for wasm.
sq=$root/b/sqlite
mkdir -p "$sq"
if [ ! -f "$sq/sqlite3.c" ]; then
  (cd "$sq" && "${dir[sqlite3]}/configure" >"$sq.log" 2>&1 && make sqlite3.c >>"$sq.log" 2>&1) ||
    { tail -n 30 "$sq.log" >&2; exit 1; }
fi
# One thread, no extensions loaded from files; the web build has neither. No WAL either: it
# needs shared memory, and the store then keeps a rollback journal (one file set for IndexedDB).
emcc -Os -c "$sq/sqlite3.c" -o "$sq/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL
emar rcs "$prefix/lib/libsqlite3.a" "$sq/sqlite3.o"
cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"

# The satellite libraries' CMake builds write no pkg-config files; the game finds SDL through them.
for lib in SDL2_ttf:freetype2 SDL2_image: SDL2_mixer:; do
  name=${lib%%:*}
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
Name: $name
Description: $name for the web build
Version: 2
Requires: sdl2 ${lib#*:}
Libs: -L\${prefix}/lib -l$name
Cflags: -I\${prefix}/include/SDL2
EOF
done

# Header-only libraries come from the host's packages.
cp -r /usr/include/nlohmann /usr/include/tweeny "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
sed -i "s|/usr/include|$prefix/include|g" "$prefix"/share/cmake/nlohmann_json/*.cmake

touch "$stamp"
echo "build-deps: done in $prefix"
