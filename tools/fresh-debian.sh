#!/usr/bin/env bash
# Tries the project as a newcomer would on a truly fresh Debian 12: a minbase bookworm root made
# with debootstrap from this machine's own apt sources (written there as classic sources.list
# lines), no locale, nothing else installed. In it, one step at a time and each one timed:
#   - the package: apt install ./brikolt_*.deb, level 1 played headless from /, then
#     apt remove --purge, which must leave none of the package's files;
#   - the install script as a user with neither root nor sudo: one line saying so;
#   - a clone of this repository copied in, and the README's first command as written, with its
#     window replaced by the headless solution of level 1;
#   - the second command's installation steps: the install script again has nothing left to
#     install, and every tool the tests call is there.
#   tools/fresh-debian.sh [DEB]     (DEB: default build/package/brikolt_*.deb, built if missing)
# Where no root can be made (not root, no debootstrap, no Debian mirror in the apt sources, or a
# time budget too short: FRESH_DEBIAN_BUDGET seconds) it prints one line saying why and exits 77:
# skipped, never passed. The steps run on two cores, as CI has them.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
skip() { echo "fresh-debian: skipped: $*"; exit 77; }

# What the whole run takes on two cores: 280 s measured, doubled for a slower mirror; with less
# time left it is not started.
need=${FRESH_DEBIAN_NEED:-600}
if [ -n "${FRESH_DEBIAN_BUDGET:-}" ] && [ "$FRESH_DEBIAN_BUDGET" -lt "$need" ]; then
  skip "$FRESH_DEBIAN_BUDGET s are left of the budget and a fresh root takes about $need s"
fi
[ "$(id -u)" = 0 ] || skip "making a chroot needs root (this is uid $(id -u))"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (tools/install-deps.sh installs it)"

# The machine's own Debian mirror: the first deb source for bookworm, classic or deb822.
sources() {
  [ -f /etc/apt/sources.list ] && sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) \([^ ]*\) \(.*\)$/\2 \3 \4/p' /etc/apt/sources.list
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk 'function flush() { if (types ~ /(^| )deb( |$)/ && enabled != "no")
                              for (u in us) for (s in ss) print us[u], ss[s], comps
                            types = ""; enabled = ""; comps = ""; delete us; delete ss }
         /^[ \t]*$/ { flush(); next }
         /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
         /^Enabled:/ { enabled = $2 }
         /^URIs:/ { for (i = 2; i <= NF; i++) us[i] = $i }
         /^Suites:/ { for (i = 2; i <= NF; i++) ss[i] = $i }
         /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
         END { flush() }' "$f"
  done
}
mapfile -t lines < <(sources | awk '$2 ~ /^bookworm/' | sort -u)
mirror=$(printf '%s\n' "${lines[@]}" | awk '$2 == "bookworm" { print $1; exit }')
mirror=${FRESH_DEBIAN_MIRROR:-$mirror}  # another mirror, to try one
[ -n "$mirror" ] || skip "no bookworm deb source in /etc/apt/sources.list or /etc/apt/sources.list.d/*.sources"

deb=${1:-}
if [ -z "$deb" ]; then
  deb=$(ls build/package/brikolt_*.deb 2>/dev/null | head -n 1 || true)
  if [ -z "$deb" ]; then
    cmake --preset package >/dev/null && cmake --build --preset package -j 2 >/dev/null && (cd build/package && cpack >/dev/null)
    deb=$(ls build/package/brikolt_*.deb | head -n 1)
  fi
fi
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")

root=$top/build/fresh-debian
cleanup() {
  # Unmount before removing anything: a removal through a bound /dev would reach the host's.
  for m in dev proc; do
    if mountpoint -q "$root/$m"; then umount -R "$root/$m" || umount -lR "$root/$m"; fi
  done
  if ! grep -q " $root/" /proc/mounts; then rm -rf --one-file-system "$root" "$root.out"; fi
}
trap cleanup EXIT
trap 'exit 143' TERM INT
cleanup
mkdir -p "$root"

times=()
step() {  # step NAME COMMAND...: runs it, prints and keeps its time
  local name=$1 start end; shift
  start=$(date +%s%N)
  if ! "$@" >"$root.log" 2>&1; then
    tail -n 30 "$root.log"; echo "fresh-debian: step '$name' failed"; exit 1
  fi
  end=$(date +%s%N)
  times+=("$(awk -v n="$name" -v t="$(( (end - start) / 1000000 ))" 'BEGIN { printf "%-44s %7.1f s", n, t / 1000 }')")
  echo "fresh-debian: ${times[-1]}"
  # What apt did, the version and the outcome, for the record.
  grep -E '^[0-9]+ upgraded|^brikolt [0-9]|"outcome"' "$root.log" | cut -c1-100 | sed 's/^/    /' || true
}
# Inside the root: no locale, root's plain PATH, two cores (where there are more).
cores=(); [ "$(nproc)" -gt 2 ] && cores=(taskset -c 0,1)
inside() { env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
             "${cores[@]}" chroot "$root" /bin/bash -c "$*"; }

# A mirror that cannot be reached, or a machine that may not mount, makes no root: skipped.
if ! (step "debootstrap --variant=minbase bookworm" debootstrap --variant=minbase bookworm "$root" "$mirror") >"$root.out"; then
  skip "debootstrap could not make a root from $mirror: $(grep -E '^[EW]:' "$root.log" | tail -n 1)"
fi
cat "$root.out"; times+=("$(sed -n 's/^fresh-debian: //p' "$root.out")")
# The same sources as this machine, as classic one-line entries.
printf 'deb %s\n' "${lines[@]}" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" 2>"$root.log" || skip "/proc cannot be mounted in the root: $(cat "$root.log")"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"

cp "$deb" "$root/root/"
name=$(basename "$deb")
step "apt install ./$name" inside "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /root/$name"
dpkg-query --admindir="$root/var/lib/dpkg" -L brikolt >"$root/root/brikolt.files"
step "the package plays level 1 from /" inside "cd / && /usr/games/brikolt --version &&
  /usr/games/brikolt play --headless --level 1 --solution | tail -n 1 | grep '\"outcome\":\"complete\"'"
step "apt remove --purge brikolt" inside "DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q brikolt &&
  left=\$(while read -r f; do if [ -e \"\$f\" ] && [ ! -d \"\$f\" ]; then echo \"\$f\"; fi; done </root/brikolt.files) &&
  if [ -n \"\$left\" ]; then echo \"left behind: \$left\"; exit 1; fi &&
  for d in /usr/share/games/brikolt /usr/share/doc/brikolt; do [ ! -e \$d ] || { echo \"left behind: \$d\"; exit 1; }; done"

git clone -q "$top" "$root/root/brikolt"
step "install script with no root and no sudo" inside "cd /root/brikolt && chmod -R a+rX /root &&
  out=\$(setpriv --reuid=65534 --regid=65534 --clear-groups bash tools/install-deps.sh 2>&1); rc=\$?;
  echo \"\$out\"; [ \$rc = 1 ] && [ \$(printf '%s\n' \"\$out\" | wc -l) = 1 ] && grep -q 'needs root' <<<\"\$out\""

# The README's first command, as written, each of its parts a step; its last part opens the
# window, which a root with no display replaces with the headless solution of level 1.
first=$(awk '/^```/ { n++; next } n == 1 && /install-deps/ { print; exit }' README.md)
[ -n "$first" ] || { echo "fresh-debian: no first command in README.md"; exit 1; }
IFS=$'\n' read -r -d '' -a parts < <(sed 's/ && /\n/g' <<<"$first" && printf '\0')
for part in "${parts[@]}"; do
  case $part in
    # The clone is the copy already made in the root, at /root/brikolt.
    "git clone "* | "cd brikolt") continue ;;
    ./build/release/brikolt) step "first command: level 1 solved headless" inside "cd /root/brikolt &&
      ./build/release/brikolt play --headless --level 1 --solution | tail -n 1 | grep '\"outcome\":\"complete\"'" ;;
    *) step "first command: $part" inside "cd /root/brikolt && $part" ;;
  esac
done

# The second command's installation steps: nothing is left to install, every tool is there.
step "second command: install script has nothing to do" inside "cd /root/brikolt && out=\$(bash tools/install-deps.sh) &&
  [ -z \"\$out\" ] || { echo \"\$out\"; exit 1; }"
step "second command: its tools are on the PATH" inside "for t in file llvm-symbolizer npm node chromium lintian \
  emcc xvfb-run xdotool debootstrap desktop-file-validate appstreamcli dpkg-shlibdeps clang; do
  command -v \$t >/dev/null || { echo \"missing: \$t\"; exit 1; }; done"

echo "fresh-debian: every step passed"
printf '  %s\n' "${times[@]}"
