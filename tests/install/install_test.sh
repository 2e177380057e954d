#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays from / with no environment: the installed copy
# must find its own levels, settings and sounds beside its binary.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/brikolt share/brikolt/levels/Level-1.json share/brikolt/settings/physics.json \
         share/brikolt/audio/drop.ogg share/applications/brikolt.desktop \
         share/icons/hicolor/256x256/apps/brikolt.png share/metainfo/io.brikolt.Brikolt.metainfo.xml \
         share/man/man6/brikolt.6; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q 'validate' "$prefix/share/man/man6/brikolt.6" || { echo "the man page lacks the --help text"; exit 1; }

# No environment at all, from /: nothing points back at the source tree but the binary's own place.
run() { (cd / && env -i PATH=/usr/bin:/bin HOME="$tmp/home" ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/brikolt" "$@"); }
out=$(run validate 2>&1) || { echo "validate failed: $out"; exit 1; }
last=$(run play --headless --level 1 --solution --data-dir "$tmp/data" 2>/dev/null | tail -n 1)
case $last in *'"outcome":"complete"'*) ;; *) echo "level 1 did not complete: $last"; exit 1 ;; esac

# The installed copy reads its own files, not the source tree's: a level removed from the prefix
# is missed even though the source tree still has it.
rm "$prefix/share/brikolt/levels/Level-2.json"
if run validate "$prefix/share/brikolt/levels/Level-2.json" >/dev/null 2>&1; then
  echo "validate accepted a removed level"; exit 1
fi
if run play --headless --level 2 --solution --data-dir "$tmp/data2" 2>/dev/null | tail -n 1 | grep -q '"outcome":"complete"'; then
  echo "level 2 was read from outside the installed copy"; exit 1
fi
echo "installed copy plays from / on its own files"
