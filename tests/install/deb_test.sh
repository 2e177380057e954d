#!/usr/bin/env bash
# Builds the Debian package from a release build, unpacks it (without touching the system) and
# plays level 1 from / with the unpacked copy; its dependencies must name the SDL2 family.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -B "$tmp/out" >/dev/null)
deb=$(ls "$tmp"/out/brikolt_*.deb)
# The game opens these on first use rather than linking them, so the package must name them itself.
for package in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libfontconfig1; do
  dpkg-deb -f "$deb" Depends | grep -q "$package" || { echo "Depends lacks $package: $(dpkg-deb -f "$deb" Depends)"; exit 1; }
done
dpkg-deb -x "$deb" "$tmp/root"
last=$(cd / && env -i PATH=/usr/bin:/bin HOME="$tmp/home" "$tmp/root/usr/bin/brikolt" play --headless --level 1 --solution \
  --data-dir "$tmp/data" 2>/dev/null | tail -n 1)
case $last in *'"outcome":"complete"'*) echo "$(basename "$deb") unpacks and plays level 1" ;; *) echo "packaged copy did not play: $last"; exit 1 ;; esac
