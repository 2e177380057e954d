#!/usr/bin/env bash
# Builds the Debian package from a build of the `package` preset, checks it as Debian would
# (lintian: no error, no warning, no hardening note; the launcher and metainfo validate), unpacks
# it (without touching the system) and plays level 1 from / with the unpacked copy.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/brikolt_*.deb)
fail() { echo "$(basename "$deb"): $*"; exit 1; }

# The game opens these on first use rather than linking them, so the package must name them itself.
for package in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libfontconfig1; do
  dpkg-deb -f "$deb" Depends | grep -q "$package" || fail "Depends lacks $package: $(dpkg-deb -f "$deb" Depends)"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), project $version"

# lintian as a Debian maintainer runs it; every tag it gives, overridden ones too, is printed for
# the record. Its own exit status fails on errors and warnings.
status=0
lintian -EvIL +pedantic --show-overrides --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1 ||
  status=$?
grep -E '^[A-Z]: ' "$tmp/lintian" || true
grep -q '^[A-Z]: brikolt' "$tmp/lintian" || { cat "$tmp/lintian"; fail "lintian printed nothing about it"; }
if [ $status != 0 ] || grep -qE '^(E|W): |hardening-' "$tmp/lintian"; then
  fail "lintian found errors, warnings or missing hardening (exit $status)"
fi

dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/brikolt.desktop" || fail "the launcher does not validate"
appstreamcli validate --no-net --pedantic "$tmp/root/usr/share/metainfo/io.brikolt.Brikolt.metainfo.xml" >"$tmp/as" 2>&1 ||
  { cat "$tmp/as"; fail "the metainfo does not validate"; }
grep -q "<release version=\"$version\"" "$tmp/root/usr/share/metainfo/io.brikolt.Brikolt.metainfo.xml" ||
  fail "the metainfo's newest release is not $version"
zcat "$tmp/root/usr/share/man/man6/brikolt.6.gz" | grep -q "brikolt $version" || fail "the man page does not name $version"

run() { (cd / && env -i PATH=/usr/bin:/bin HOME="$tmp/home" "$tmp/root/usr/games/brikolt" "$@"); }
[ "$(run --version)" = "brikolt $version" ] || fail "--version says '$(run --version)'"
last=$(run play --headless --level 1 --solution --data-dir "$tmp/data" 2>/dev/null | tail -n 1)
case $last in *'"outcome":"complete"'*) ;; *) fail "the packaged copy did not play: $last" ;; esac
echo "$(basename "$deb") is lintian-clean, unpacks and plays level 1"
