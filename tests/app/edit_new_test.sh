#!/usr/bin/env bash
# A level built from nothing in the editor's window under Xvfb, driven with xdotool as a
# designer would: `edit --new` into a scratch copy of the levels folder, a ground, a cup, a
# sleeping box and a plank that must land after it placed from the palette, a save the prover
# refuses (every reason listed), the targets' ghosts dragged into place, the budget set, a
# test-play by tapping, its taps used as the solution, a tutorial step, a proven save; then undo
# and redo walk back and forth through the very same bytes. The saved file validates and its
# solution completes it.
set -euo pipefail
brikolt=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap '[ -n "${EDIT_KEEP:-}" ] || rm -rf "$dir"' EXIT
export ASAN_OPTIONS=detect_leaks=0
mkdir -p "$dir/fb" "$dir/tmp"
cp -r "$here/../../levels" "$dir/levels"
rm "$dir/levels/Level-2.json"
shots=${EDIT_SHOTS:-$dir}
# --new never opens a level that is there already.
if "$brikolt" edit --new "$here/fixtures/Level-1.json" >/dev/null 2>"$dir/exists.err"; then echo "--new opened a level"; exit 1; fi
grep -q "Level-1.json: already exists (open it with --level-file)" "$dir/exists.err" || { cat "$dir/exists.err"; exit 1; }

cat >"$dir/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
brikolt=$1; dir=$2; here=$3; shots=$4
log=$dir/new.log
TMPDIR=$dir/tmp "$brikolt" edit --new "$dir/levels/Level-2.json" >"$log" 2>"$dir/new.err" &
editor=$!
source "$here/edit_window.sh"
click_at() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.3; }
click_view() { click_at $(view "$1" "$2"); }
click_world() { click_at $(world "$1" "$2"); }
key() { xdotool key --window "$wid" "$1"; }
said=0
wait_for() {  # wait_for TEXT: the editor has said it since the last wait
  for _ in $(seq 1 300); do
    if tail -n +$((said + 1)) "$log" | grep -q -- "$1"; then said=$(grep -n -- "$1" "$log" | tail -n 1 | cut -d: -f1); sleep 0.6; return 0; fi
    sleep 0.2
  done
  echo "the editor never said '$1':"; cat "$log" "$dir/new.err"; return 1
}
shot() { sleep 0.8; python3 "$here/xwd_to_png.py" "$dir/fb/Xvfb_screen0" "$shots/$1.png"; }
palette() { click_view $((30 + 53 * ($1 % 10))) $((820 + 32 * ($1 / 10))); }
# The tool buttons' centres, as the editor lays them out.
tool() {
  case $1 in
    undo) click_view 460 60 ;; redo) click_view 507 60 ;; moves+) click_view 84 91 ;; size) click_view 137 91 ;;
    solution) click_view 315 91 ;; tutorial) click_view 424 91 ;;
  esac
}

wait_for "^document "
palette 6; click_world 0 -3.75; wait_for "placed Ground at 0, -3.75"
palette 10; click_world 0 -1.75; wait_for "placed Cup at 0, -1.75"
drag 0 -1.7 0 -3.45; wait_for "moved Cup-1 to 0, -3.5"
palette 0; click_world 0 0; wait_for "placed Box at 0, 0"
tool size; tool size; palette 1; click_world 0 2; wait_for "placed Plank at 0, 2"
click_world 0 0; wait_for "selected Box-1"
key t; wait_for "a target for Box-1"
# Its target dropped on the box itself, and no solution yet: the prover refuses, and the window
# lists every reason. Undone, the target is back where it was made.
drag 0 -1 0 0; wait_for "moved target 0 place 0 to 0, 0"
key s; wait_for "not saved: Level-2.json"
shot refused
key Escape; key ctrl+z; wait_for "undid the last edit"
drag 0 -1 0 -2.95; wait_for "moved target 0 place 0 to 0, -2.95"
click_world 0 2; wait_for "selected Plank-1"
key t; wait_for "a target for Plank-1"
drag 0 1 0 -2.23; wait_for "moved target 1 place 0 to 0, -2.2"
tool moves+; wait_for "move budget 1"; tool moves+; wait_for "move budget 2"
shot built
key p; wait_for "test-playing"; sleep 2
click_world 0 0; sleep 2.5; shot test-play; click_world 0 2; sleep 4
shot playing
key Escape; wait_for "test-play completed the level with 2 taps, 2 moves"
key Escape
tool solution; wait_for "solution from the test-play's 2 taps, budget 2"
click_world 0 0; wait_for "selected Box-1"
tool tutorial; wait_for "tutorial step 1 toggled"
key s; wait_for "saved Level-2.json: proven"
key Escape
# Every edit undone, back to the new level, then redone, with the Undo and Redo buttons and keys.
wc -l <"$log" >"$dir/walk-start"
edits=$(python3 "$here/edit_states.py" "$log" "$(cat "$dir/walk-start")" | head -n 1)
tool undo; wait_for "undid the last edit"
for _ in $(seq 2 "$edits"); do key ctrl+z; wait_for "undid the last edit"; done
key ctrl+z; wait_for "nothing to undo"; key Escape
tool redo; wait_for "redid the edit"
for _ in $(seq 2 "$edits"); do key ctrl+shift+z; wait_for "redid the edit"; done
kill "$editor"; wait "$editor" 2>/dev/null || true
DRIVE

Xvfb_run() { xvfb-run -a -s "-screen 0 1080x1920x24 -fbdir $dir/fb" "$@"; }
Xvfb_run bash "$dir/drive.sh" "$brikolt" "$dir" "$here" "$shots"
level=$dir/levels/Level-2.json
# The refused save listed more than one reason, each on its own line.
[ "$(grep -c '^    ' "$dir/new.log")" -ge 2 ] || { echo "a refused save listed fewer than two reasons:"; cat "$dir/new.log"; exit 1; }
# Undo walked the states back in order, redo forward again, ending on the saved bytes.
python3 "$here/edit_states.py" "$dir/new.log" "$(cat "$dir/walk-start")" "$level"
grep -q '"isInSleepingState": true' "$level"
grep -q '"tutorial": \[{ "propIndex": 0' "$level" || { echo "no tutorial step:"; cat "$level"; exit 1; }
"$brikolt" validate "$level" >/dev/null
d=$(mktemp -d -p "$dir")
"$brikolt" play --headless --solution --level-file "$level" --data-dir "$d" | tail -n 1 | grep -q '"outcome":"complete"' \
  || { echo "the saved level does not play to completion"; cat "$level"; exit 1; }
# The editor's scratch folder went with it.
[ -z "$(ls -A "$dir/tmp")" ] || { echo "the editor left files behind:"; ls -la "$dir/tmp"; exit 1; }
echo ok
