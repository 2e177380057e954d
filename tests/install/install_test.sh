#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays from / with no environment: the installed copy
# must find its own levels, settings and sounds from its own place, in whatever layout the build
# was configured with (bin/ and share/brikolt, or Debian's games/ and share/games/brikolt), also
# once the prefix is moved; a copy with no files beside it says where it looked.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
bindir=$(cached CMAKE_INSTALL_BINDIR); datadir=$(cached CMAKE_INSTALL_DATADIR)
bindir=${bindir:-bin}; datadir=${datadir:-share}
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
data=$datadir/brikolt
for f in "$bindir/brikolt" "$data/levels/Level-1.json" "$data/settings/physics.json" "$data/audio/drop.ogg" \
         share/applications/brikolt.desktop share/metainfo/io.brikolt.Brikolt.metainfo.xml \
         share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/brikolt.png share/icons/hicolor/scalable/apps/brikolt.svg \
         share/man/man6/brikolt.6.gz share/doc/brikolt/copyright share/doc/brikolt/changelog.gz; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
man=$(zcat "$prefix/share/man/man6/brikolt.6.gz")
for part in validate ad-close ad-finish background foreground back --version BRIKOLT_AUDIO_DIR XDG_DATA_HOME \
            'SH FILES' 'SH ENVIRONMENT' 'SH EXIT STATUS' 'SH SEE ALSO'; do
  grep -qF -- "$part" <<<"$man" || { echo "the man page lacks '$part'"; exit 1; }
done

# No environment at all, from /: nothing points back at the source tree but the binary's own place.
game=$prefix/$bindir/brikolt
run() { (cd / && env -i PATH=/usr/bin:/bin HOME="$tmp/home" ASAN_OPTIONS=detect_leaks=0 "$game" "$@"); }
out=$(run validate --verbose 2>&1) || { echo "validate failed: $out"; exit 1; }
grep -qxF "the game's files are read from $prefix/$data" <<<"$out" ||
  { echo "the installed copy did not say it reads $prefix/$data:"; echo "$out" | head -n 5; exit 1; }
last=$(run play --headless --level 1 --solution --data-dir "$tmp/data" 2>/dev/null | tail -n 1)
case $last in *'"outcome":"complete"'*) ;; *) echo "level 1 did not complete: $last"; exit 1 ;; esac

# The installed copy reads its own files, not the source tree's: a level removed from the prefix
# is missed even though the source tree still has it.
rm "$prefix/$data/levels/Level-2.json"
if run validate "$prefix/$data/levels/Level-2.json" >/dev/null 2>&1; then
  echo "validate accepted a removed level"; exit 1
fi
if run play --headless --level 2 --solution --data-dir "$tmp/data2" 2>/dev/null | tail -n 1 | grep -q '"outcome":"complete"'; then
  echo "level 2 was read from outside the installed copy"; exit 1
fi

# A moved prefix still finds its files.
mv "$prefix" "$tmp/moved"
game=$tmp/moved/$bindir/brikolt
last=$(run play --headless --level 1 --solution --data-dir "$tmp/data3" 2>/dev/null | tail -n 1)
case $last in *'"outcome":"complete"'*) ;; *) echo "the moved copy did not play level 1: $last"; exit 1 ;; esac

# The binary alone, with no files beside it and no build folder around it, reads no source tree
# and says where it looked.
mkdir -p "$tmp/alone/$bindir"
cp "$game" "$tmp/alone/$bindir/"
game=$tmp/alone/$bindir/brikolt
if out=$(run validate 2>&1); then echo "a lone binary validated levels from somewhere: $out"; exit 1; fi
grep -qF "$tmp/alone/$data has no levels/" <<<"$out" || { echo "a lone binary did not say where it looked: $out"; exit 1; }
grep -qF "$(cached Brikolt_SOURCE_DIR)/" <<<"$out" && { echo "a lone binary named the source tree: $out"; exit 1; }
echo "installed copy plays from / on its own files, in $bindir/ and $data/"
