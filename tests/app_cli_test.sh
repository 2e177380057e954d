#!/usr/bin/env bash
# The program as a player's machine runs it: first boot, stored defaults, a second boot that
# changes nothing, and the usage on bad arguments.
set -euo pipefail
brikolt=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Ten seconds of play reach the first level, whose ad timer marks the first interstitial.
expected='CurrentLevelNumber=1
CurrentLevelNumberForAd=1
FirstAdWatched=1
HintPower=3
IsDefaultValuesInitialized=1
IsHaptics=1
IsSound=1
UndoPower=3
currentLevel=0'

"$brikolt" headless --frames 600 --data-dir "$dir/data"
first=$("$brikolt" prefs --data-dir "$dir/data")
[ "$first" = "$expected" ] || { echo "first boot left:"; echo "$first"; exit 1; }

"$brikolt" headless --frames 600 --data-dir "$dir/data"
second=$("$brikolt" prefs --data-dir "$dir/data")
[ "$second" = "$expected" ] || { echo "second boot changed the settings:"; echo "$second"; exit 1; }

BRIKOLT_DATA_DIR="$dir/env" "$brikolt" headless --frames 1
[ -f "$dir/env/prefs.db" ] || { echo "BRIKOLT_DATA_DIR was not used"; exit 1; }

for bad in "bogus" "headless" "headless --frames x" "prefs --frames 3" "prefs --data-dir" "--nope" "play" "play --headless --level 0" "play --headless --taps a --solution" "validate --frames 2"; do
  set +e
  # shellcheck disable=SC2086
  "$brikolt" $bad >"$dir/out" 2>"$dir/err"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || { echo "'$bad' exited $rc, not 2"; exit 1; }
  grep -q '^usage: brikolt' "$dir/err" || { echo "'$bad' printed no usage on stderr"; exit 1; }
  [ ! -s "$dir/out" ] || { echo "'$bad' wrote to stdout"; exit 1; }
done

"$brikolt" --help | grep -q '^usage: brikolt'
echo "ok"
