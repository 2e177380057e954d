#!/usr/bin/env bash
# The level editor in a real window under Xvfb, driven with xdotool: a piece dragged by whole
# cells and saved makes a file that loads, plays and proves; a layout the prover refuses is not
# written; a save killed while it runs leaves the old file, and its scratch folder is cleared by
# the next editor; test-play and back; and an unchanged level saves back to its own bytes.
set -euo pipefail
brikolt=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS=detect_leaks=0
cp "$here/fixtures/Level-1.json" "$dir/Level-1.json"
mkdir "$dir/tmp"

cat >"$dir/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
brikolt=$1; dir=$2; phase=$3; here=$4
TMPDIR=$dir/tmp "$brikolt" edit --level-file "$dir/Level-1.json" >"$dir/$phase.log" 2>"$dir/$phase.err" &
editor=$!
source "$here/edit_window.sh"
wait_for() {  # wait_for TEXT: the editor has said it
  for _ in $(seq 1 150); do grep -q "$1" "$dir/$phase.log" && return 0; sleep 0.2; done
  echo "the editor never said '$1':"; cat "$dir/$phase.log" "$dir/$phase.err"; return 1
}
case $phase in
  edit)
    # Test-play the level as it stands, then come back and edit.
    xdotool key --window "$wid" p; wait_for "test-playing"; sleep 1.5
    xdotool key --window "$wid" Escape; sleep 1
    # The crate, two cells up (grabbed off its centre, let go a little off the lattice).
    drag 0.1 1.1 0.12 1.55
    wait_for "moved Crate to 0, 1.5"
    xdotool key --window "$wid" s; wait_for "saved Level-1.json: proven"
    cp "$dir/Level-1.json" "$dir/saved.json"
    # Into its cup: it would start on its target, and the prover says so.
    drag 0 1.5 0 -3.25
    xdotool key --window "$wid" s; wait_for "not saved: Level-1.json piece Crate starts on its target"
    # Back up high, and killed while the save is proving.
    drag 0 -3.25 0 2.5
    xdotool key --window "$wid" s; sleep 0.1
    kill -9 "$editor"; wait "$editor" 2>/dev/null || true
    grep -q "saved Level-1.json: proven" <(tail -n 1 "$dir/$phase.log") && echo "the kill came after the save" >"$dir/late" 
    exit 0 ;;
  again)
    xdotool key --window "$wid" s; wait_for "saved Level-1.json: proven" ;;
esac
kill "$editor" 2>/dev/null || true
wait "$editor" 2>/dev/null || true
DRIVE

xvfb-run -a -s "-screen 0 1080x1920x24" bash "$dir/drive.sh" "$brikolt" "$dir" edit "$here"
# The killed editor could not take its scratch folder with it; the next one clears it.
ls "$dir/tmp" | grep -q '^brikolt-edit-' || { echo "the killed editor left no scratch folder to clear"; exit 1; }
if [ -e "$dir/late" ]; then
  # Too late to interrupt: then the whole new layout is there, never a part of it.
  grep -q '"position": \[0, 2.5\]' "$dir/Level-1.json" || { echo "a late kill left a broken file"; exit 1; }
  cp "$dir/saved.json" "$dir/Level-1.json"
fi
cmp -s "$dir/Level-1.json" "$dir/saved.json" || { echo "the refused or killed saves changed the file"; diff "$dir/saved.json" "$dir/Level-1.json"; exit 1; }
diff <(sed 's/"position": \[0, 1.5\]/"position": [0, 1]/' "$dir/saved.json") "$here/fixtures/Level-1.json" >/dev/null \
  || { echo "the save changed more than the crate's position:"; diff "$here/fixtures/Level-1.json" "$dir/saved.json"; exit 1; }
"$brikolt" validate "$dir/Level-1.json" >/dev/null
d=$(mktemp -d -p "$dir")
"$brikolt" play --headless --solution --level-file "$dir/Level-1.json" --data-dir "$d" | tail -n 1 | grep -q '"outcome":"complete"' \
  || { echo "the saved level does not play to completion"; exit 1; }

# Opened again and saved unchanged: the same bytes.
xvfb-run -a -s "-screen 0 1080x1920x24" bash "$dir/drive.sh" "$brikolt" "$dir" again "$here"
cmp -s "$dir/Level-1.json" "$dir/saved.json" || { echo "an unchanged save changed the file"; exit 1; }
[ -z "$(ls -A "$dir/tmp")" ] || { echo "a killed editor's scratch folder is still there:"; ls -la "$dir/tmp"; exit 1; }
echo ok
