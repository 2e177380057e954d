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

for bad in "bogus" "headless" "headless --frames x" "prefs --frames 3" "prefs --data-dir" "--nope" "play --headless --level 0" "play --headless --level 1000001" "play --headless --level 2147483647" "play --level 99999999999" "play --headless --taps a --solution" "play --solution" "play --screenshot x.png" "validate --frames 2" "edit" "edit --level 1 --level-file x.json" "edit --taps t"; do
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
help=$("$brikolt" --help)
for part in play headless validate prove edit prefs analytics --level-file --screenshot --taps --solution --hints \
            --frames --jobs --data-dir --verbose --version tap-piece undo hint ad-close ad-finish background foreground back; do
  grep -qF -- "$part" <<<"$help" || { echo "--help does not mention '$part'"; exit 1; }
done
"$brikolt" --version | grep -Eqx 'brikolt [0-9]+\.[0-9]+\.[0-9]+' || { echo "--version printed '$("$brikolt" --version)'"; exit 1; }

# Output that cannot be written is a failure with a message, whatever the command.
for command in "--version" "--help" "validate" "prefs --data-dir $dir/data"; do
  set +e
  # shellcheck disable=SC2086
  "$brikolt" $command >/dev/full 2>"$dir/err"
  rc=$?
  set -e
  [ "$rc" -eq 1 ] || { echo "'$command >/dev/full' exited $rc, not 1"; exit 1; }
  grep -q 'cannot write to standard output' "$dir/err" || { echo "'$command >/dev/full' said: $(cat "$dir/err")"; exit 1; }
done

# The highest level number there is plays and completes without the counters wrapping.
"$brikolt" play --headless --level 1000000 --solution --data-dir "$dir/top" >"$dir/events" 2>"$dir/log"
tail -n 1 "$dir/events" | grep -q '"outcome":"complete","level":1000000' || { echo "level 1000000:"; tail -n 1 "$dir/events"; exit 1; }
"$brikolt" prefs --data-dir "$dir/top" | grep -qx 'CurrentLevelNumber=1000001' || { echo "level 1000000 did not advance"; exit 1; }

# Headless play: the level's own solution completes it, and every line is JSON.
"$brikolt" play --headless --level 1 --solution --data-dir "$dir/play" >"$dir/events" 2>"$dir/log"
tail -n 1 "$dir/events" | grep -q '"outcome":"complete","level":1' || { echo "solution did not complete level 1"; cat "$dir/events"; exit 1; }
grep -q '"event":"OnPropInteraction"' "$dir/events" || { echo "no interaction event printed"; exit 1; }
# Event times are the frame's exact time, frame / 60 to the microsecond.
python3 -c '
import json, sys
for l in open(sys.argv[1]):
    e = json.loads(l)
    if "frame" in e and e["time"] != round(e["frame"] / 60, 6):
        sys.exit("time %r of frame %d is not the frame time" % (e["time"], e["frame"]))' "$dir/events"

# An ordinary run keeps stderr for problems; --verbose tells the rest.
[ ! -s "$dir/log" ] || { echo "an ordinary run logged:"; cat "$dir/log"; exit 1; }
"$brikolt" play --headless --level 1 --solution --verbose --data-dir "$dir/play" >/dev/null 2>"$dir/log"
grep -q '^Path is: Level/Level-1$' "$dir/log" || { echo "--verbose did not log the level path:"; cat "$dir/log"; exit 1; }

# A taps file: a tap on empty space does nothing, then the piece, then an undo.
printf '# comment\n0.5 tap 270 100\n1 tap-piece 0\n2.5 undo\n' >"$dir/taps"
"$brikolt" play --headless --level 1 --taps "$dir/taps" --data-dir "$dir/play" >"$dir/events" 2>"$dir/log"
grep -q '"isUndo":true' "$dir/events" || { echo "the undo was not announced"; cat "$dir/events"; exit 1; }
tail -n 1 "$dir/events" | grep -q '"outcome":"running","level":1,"moves":0' || { echo "after an undo the level should still run"; tail -n 1 "$dir/events"; exit 1; }

# Bad taps lines are named by their line number, and nothing is played.
printf '1 tap 10 10\n2 jump\n' >"$dir/bad-taps"
set +e
"$brikolt" play --headless --taps "$dir/bad-taps" --data-dir "$dir/play" >"$dir/out" 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "a bad taps file exited $rc"; exit 1; }
grep -q "bad-taps:2: unknown action 'jump'" "$dir/err" || { echo "bad taps message:"; cat "$dir/err"; exit 1; }
[ ! -s "$dir/out" ] || { echo "a bad taps file still played"; exit 1; }

# validate: every shipped level passes; a broken copy is named with its path and reason.
"$brikolt" validate --data-dir "$dir/data" >/dev/null
printf '{"totalMoves": 1, "pieces": []}' >"$dir/Level-9.json"
set +e
"$brikolt" validate "$dir/Level-9.json" >/dev/null 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "validate of a bad file exited $rc"; exit 1; }
grep -q 'Level-9.json: \$.pieces' "$dir/err" || { echo "validate message:"; cat "$dir/err"; exit 1; }
# Level 40's tutorial locks every piece but its step's: a tap on a locked piece is no move, so
# the HUD's Undo after it spends no power, and tapping, undoing and going on ends as if the
# ignored tap had never been made. (The Undo button is at 66,850; pieces 2, 0 and 1 under
# 224,669, 352,663 and 304,534.)
printf '1 tap 352 663\n2 tap 66 850\n' >"$dir/ignored.taps"
printf '1 tap 224 669\n2 tap 352 663\n3 tap 66 850\n4 tap 304 534\n' >"$dir/with.taps"
printf '1 tap 224 669\n3 tap 66 850\n4 tap 304 534\n' >"$dir/without.taps"
for run in ignored with without; do
  "$brikolt" play --headless --level 40 --taps "$dir/$run.taps" --frames 900 --data-dir "$dir/u-$run" | tail -n 1 >"$dir/$run.end"
  "$brikolt" prefs --data-dir "$dir/u-$run" | grep '^UndoPower=' >>"$dir/$run.end"
done
grep -qx 'UndoPower=3' "$dir/ignored.end" || { echo "an undo after an ignored tap spent power: $(cat "$dir/ignored.end")"; exit 1; }
cmp -s "$dir/with.end" "$dir/without.end" || { echo "an ignored tap and an undo changed the run:"; cat "$dir/with.end" "$dir/without.end"; exit 1; }

# No display: the window command refuses SDL's invisible drivers unless they are asked for by name.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$brikolt" --frames 30 --data-dir "$dir/nd" >/dev/null 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "with no display the window command exited $rc"; cat "$dir/err"; exit 1; }
grep -q '^brikolt: no display to open the window on' "$dir/err" || { echo "no-display message:"; cat "$dir/err"; exit 1; }
ASAN_OPTIONS=detect_leaks=0 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  timeout 60 "$brikolt" --frames 5 --data-dir "$dir/nd" >/dev/null 2>"$dir/err" || { echo "SDL_VIDEODRIVER=offscreen was refused:"; cat "$dir/err"; exit 1; }
echo "ok"
