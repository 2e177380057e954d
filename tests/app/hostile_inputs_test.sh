#!/usr/bin/env bash
# Hostile files and folders: each is refused with one clear line and the right exit code, and
# nothing hangs (every run is under a timeout).
set -uo pipefail
brikolt=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect <name> <exit code> <stderr fragment, or empty for any> <command...>
expect() {
  local name=$1 code=$2 fragment=$3
  shift 3
  timeout 60 "$@" >"$dir/out" 2>"$dir/err"
  local rc=$?
  [ "$rc" -eq "$code" ] || { fail "$name: exit $rc, not $code"; head -c 300 "$dir/err"; return; }
  [ -z "$fragment" ] || grep -qF -- "$fragment" "$dir/err" || { fail "$name: no '$fragment' in:"; head -c 300 "$dir/err"; return; }
  [ "$(wc -l <"$dir/err")" -le 3 ] || fail "$name: more than a few lines on stderr"
}

deep() { python3 -c "import sys; n=int(sys.argv[1]); print('{\"a\":' * n + '1' + '}' * n)" "$1"; }
mkfifo "$dir/fifo"
mkdir "$dir/folder"

# Taps files.
printf '0x10 undo\n' >"$dir/hex-taps"
expect "hex time" 1 "hex-taps:1: '0x10' is not a time" "$brikolt" play --headless --taps "$dir/hex-taps" --data-dir "$dir/d1"
printf '1 tap\x1b[2J 1 1\n' >"$dir/ctl-taps"
expect "control characters" 1 "unknown action 'tap\\x1b[2J'" "$brikolt" play --headless --taps "$dir/ctl-taps" --data-dir "$dir/d1"
expect "fifo taps" 1 "fifo: is not a regular file" "$brikolt" play --headless --taps "$dir/fifo" --data-dir "$dir/d1"
expect "device taps" 1 "/dev/zero: is not a regular file" "$brikolt" play --headless --taps /dev/zero --data-dir "$dir/d1"
expect "folder taps" 1 "folder: is a folder, not a file" "$brikolt" play --headless --taps "$dir/folder" --data-dir "$dir/d1"
truncate -s 17M "$dir/huge-taps"
expect "huge taps" 1 "huge-taps: is larger than 16 MB" "$brikolt" play --headless --taps "$dir/huge-taps" --data-dir "$dir/d1"

# Level files.
deep 100000 >"$dir/Level-deep.json"
expect "deep level" 1 "Level-deep.json: \$$(printf '.a%.0s' $(seq 64)): nested deeper than 64 levels" "$brikolt" validate "$dir/Level-deep.json"
truncate -s 9M "$dir/Level-huge.json"
expect "huge level" 1 "Level-huge.json: \$: is larger than 8 MB" "$brikolt" validate "$dir/Level-huge.json"
expect "fifo level" 1 "fifo: \$: is not a regular file" "$brikolt" validate "$dir/fifo"
expect "folder level" 1 "folder: \$: is a folder, not a file" "$brikolt" validate "$dir/folder"

# Levels too big for a phone's step, though every shape is fine: 300 pieces of 64 boxes, and
# 100 pieces of 4 boxes all inside each other. validate and play refuse both in one line.
python3 - "$dir" <<'PY'
import json, sys
def level(pieces, boxes, spread):
    box = lambda b: {"kind": "Box", "size": [0.3, 0.3], "offset": [0.01 * (b % 8), 0.01 * (b // 8)]}
    return {"totalMoves": 1, "pieces": [
        {"propIndex": i, "position": [spread * (i % 10), spread * (i // 10)], "activeMaterial": "CoralActive",
         "disabledMaterial": "CoralDisabled", "colliders": [box(b) for b in range(boxes)]} for i in range(pieces)]}
json.dump(level(300, 64, 0.4), open(sys.argv[1] + "/Level-many.json", "w"))
json.dump(level(100, 4, 0), open(sys.argv[1] + "/Level-inside.json", "w"))
PY
expect "many colliders" 1 'Level-many.json: $: holds 19200 colliders (pieces, static parts and fail zones); at most 500' "$brikolt" validate "$dir/Level-many.json"
expect "many colliders play" 1 'Level-many.json: $: holds 19200 colliders' "$brikolt" play --headless --level-file "$dir/Level-many.json" --frames 60 --data-dir "$dir/big"
expect "pieces inside each other" 1 'starts inside other colliders: more than 6000 pairs' "$brikolt" validate "$dir/Level-inside.json"
expect "pieces inside each other play" 1 'starts inside other colliders: more than 6000 pairs' "$brikolt" play --headless --level-file "$dir/Level-inside.json" --frames 60 --data-dir "$dir/big"

# Remote configuration in the data folder: a deep or repeated-key answer is refused in one
# line and the game still starts.
mkdir -p "$dir/rc1" "$dir/rc2" "$dir/rc3"
deep 100000 >"$dir/rc1/remote-config.json"
expect "deep remote config" 0 "remote-config.json: \$$(printf '.a%.0s' $(seq 64)): nested deeper than 64 levels" "$brikolt" headless --frames 5 --data-dir "$dir/rc1"
printf '{"theme": 1, "theme": 2}' >"$dir/rc2/remote-config.json"
expect "repeated remote key" 0 'remote-config.json: $.theme: key appears twice in the same object' "$brikolt" headless --frames 5 --data-dir "$dir/rc2"
mkfifo "$dir/rc3/remote-config.json"
expect "fifo remote config" 0 'remote-config.json: $: is not a regular file' "$brikolt" headless --frames 5 --data-dir "$dir/rc3"

# Outboxes: a FIFO does not block start-up; a deep line and a last sequence number are skipped.
mkdir -p "$dir/ob/analytics"
mkfifo "$dir/ob/analytics/events.jsonl"
expect "fifo outbox" 0 "events.jsonl: not a regular file" "$brikolt" headless --frames 5 --data-dir "$dir/ob"
timeout 60 "$brikolt" analytics --data-dir "$dir/ob" >"$dir/out" 2>&1 || fail "analytics over a fifo outbox"
grep -q 'events.jsonl is not a regular file and was skipped' "$dir/out" || fail "analytics did not name the fifo outbox"
mkdir -p "$dir/ob2/analytics"
{ deep 100000; printf '{"seq": 18446744073709551615, "kind": "x"}\n{"seq": 7, "kind": "logEvent"}\n'; } >"$dir/ob2/analytics/events.jsonl"
timeout 60 "$brikolt" analytics --data-dir "$dir/ob2" >"$dir/out" 2>&1 || fail "analytics over a deep outbox line"
grep -q 'line 1 is not a whole call' "$dir/out" || fail "the deep outbox line was not skipped"
grep -q 'line 2 is not a whole call' "$dir/out" || fail "the last sequence number was not refused"
timeout 60 "$brikolt" headless --frames 600 --data-dir "$dir/ob2" 2>/dev/null
timeout 60 "$brikolt" analytics --data-dir "$dir/ob2" >"$dir/out" 2>&1
grep -q '^#8 ' "$dir/out" || { fail "numbering did not go on after 7"; head -5 "$dir/out"; }

# Stored keys with control characters print escaped, one line each.
timeout 60 "$brikolt" headless --frames 1 --data-dir "$dir/keys" 2>/dev/null
python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute(\"INSERT INTO prefs VALUES('bad\nkey', 1)\"); c.commit()" "$dir/keys/prefs.db"
timeout 60 "$brikolt" prefs --data-dir "$dir/keys" >"$dir/out"
grep -qxF 'bad\nkey=1' "$dir/out" || { fail "a key with a newline was not escaped"; cat "$dir/out"; }

# Global options before the command.
timeout 60 "$brikolt" --data-dir "$dir/g" play --headless --level 1 --solution >"$dir/out" 2>/dev/null || fail "--data-dir before the command"
[ -f "$dir/g/prefs.db" ] || fail "--data-dir before the command was not used"

# A broken level: headless and screenshot runs stop with the loader's message.
mkdir -p "$dir/assets"
cp -r "$(dirname "$0")/../../settings" "$dir/assets/"
cp -r "$(dirname "$0")/../../levels" "$dir/assets/"
printf '{"totalMoves": 1}' >"$dir/assets/levels/Level-3.json"
expect "broken level headless" 1 'Level-3.json: $.pieces: missing' env BRIKOLT_ASSETS_DIR="$dir/assets" "$brikolt" play --headless --level 3 --data-dir "$dir/b"
expect "broken level screenshot" 1 'Level-3.json: $.pieces: missing' env BRIKOLT_ASSETS_DIR="$dir/assets" "$brikolt" play --screenshot "$dir/s.png" --frames 2 --level 3 --data-dir "$dir/b"

# Unknown keys holding ESC, a newline, NUL and BEL, in the physics and the test ad network's
# settings: each message is one line with the characters escaped, on the terminal and in the log.
mkdir -p "$dir/kassets"
cp -r "$(dirname "$0")/../../settings" "$(dirname "$0")/../../levels" "$dir/kassets/"
python3 - "$dir/kassets/settings" <<'PY'
import json, sys
p = sys.argv[1] + "/test-ad-network.json"; d = json.load(open(p)); d["bad\u001b[2J\nkey\u0000x\u0007"] = 1
json.dump(d, open(p, "w"), indent=1)
PY
expect "control characters in a settings key" 0 '$["bad\u001b[2J\nkey\u0000x\u0007"]: unknown setting' env BRIKOLT_ASSETS_DIR="$dir/kassets" "$brikolt" headless --frames 5 --data-dir "$dir/k1"
python3 - "$dir/kassets/settings" <<'PY'
import json, sys
p = sys.argv[1] + "/physics.json"; d = json.load(open(p)); d["bad\u001b[2J\nkey\u0000x\u0007"] = 1
json.dump(d, open(p, "w"), indent=1)
PY
expect "control characters in a physics key" 1 '$["bad\u001b[2J\nkey\u0000x\u0007"]: unknown key' env BRIKOLT_ASSETS_DIR="$dir/kassets" "$brikolt" headless --frames 5 --data-dir "$dir/k2"
[ "$(wc -l <"$dir/err")" -eq 1 ] && ! LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$dir/err" && [ "$(tr -d '\n' <"$dir/err" | tr -d '\0' | wc -c)" -eq "$(tr -d '\n' <"$dir/err" | wc -c)" ] \
  || { fail "a settings key's control characters reached the terminal raw"; cat -A "$dir/err" | head -3; }

# The data folder's lock as a folder or a symlink: one line says so, and the run reads but
# writes nothing there (another copy may be writing), nor through the link.
printf 'keep' >"$dir/victim"
mkdir -p "$dir/lk1/lock" "$dir/lk2"
ln -s "$dir/victim" "$dir/lk2/lock"
expect "lock folder" 0 "the data folder cannot be locked ($dir/lk1/lock: Is a directory)" "$brikolt" headless --frames 5 --data-dir "$dir/lk1"
expect "lock symlink" 0 "the data folder cannot be locked ($dir/lk2/lock is a symbolic link)" "$brikolt" headless --frames 5 --data-dir "$dir/lk2"
[ "$(ls "$dir/lk1")" = lock ] && [ "$(ls "$dir/lk2")" = lock ] || fail "a run without the lock wrote to its data folder: $(ls "$dir/lk1" "$dir/lk2")"
[ "$(cat "$dir/victim")" = keep ] || fail "the lock's symlink was written through"

# Files the game writes go through the atomic writer or an append that follows no link: a FIFO
# or a symlink at the old temporary name of consent.json, or at an outbox, changes nothing.
mkdir -p "$dir/cassets" "$dir/c1" "$dir/c2" "$dir/ob3/analytics"
cp -r "$(dirname "$0")/../../settings" "$(dirname "$0")/../../levels" "$dir/cassets/"
python3 - "$dir/cassets/settings/test-ad-network.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); d.setdefault("consent", {})["status"] = "Required"
json.dump(d, open(sys.argv[1], "w"), indent=1)
PY
printf '0.8 back\n' >"$dir/consent.taps"
mkfifo "$dir/c1/consent.json.tmp"
ln -s "$dir/victim" "$dir/c2/consent.json.tmp"
for c in c1 c2; do
  expect "consent beside a $c" 0 "" env BRIKOLT_ASSETS_DIR="$dir/cassets" "$brikolt" play --headless --level 1 --taps "$dir/consent.taps" --frames 900 --data-dir "$dir/$c"
  grep -qx '{"accepted":false}' "$dir/$c/consent.json" || fail "consent beside a $c: the answer was not stored"
done
ln -s "$dir/victim" "$dir/ob3/analytics/events.jsonl"
expect "symlink outbox" 0 "events.jsonl: not a regular file" "$brikolt" headless --frames 5 --data-dir "$dir/ob3"
ln -s "$dir/victim" "$dir/shot.png"
expect "symlink screenshot" 0 "" env SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/shot.png" --frames 2 --level 1 --data-dir "$dir/ob4"
[ -f "$dir/shot.png" ] && [ ! -L "$dir/shot.png" ] || fail "the screenshot did not replace the link with a picture"
[ "$(cat "$dir/victim")" = keep ] || fail "a symlink beside consent.json, at an outbox or a screenshot was written through"

# A read-only data folder whose prefs.db has newer progress in its -wal and no -shm: the newer
# progress is read. Root ignores permissions, so the game runs as nobody.
mkdir -p "$dir/ro" "$dir/ro-live"
python3 - "$dir/ro-live/prefs.db" "$dir/ro" <<'PY'
import shutil, sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("PRAGMA journal_mode=WAL")
c.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
c.execute("INSERT INTO prefs VALUES('currentLevel', 3)"); c.commit()
c.execute("PRAGMA wal_checkpoint(TRUNCATE)")
c.execute("UPDATE prefs SET value = 7"); c.commit()
for name in ("prefs.db", "prefs.db-wal"):  # as a crash leaves them, while the writer is still open
    shutil.copy(sys.argv[1].replace("prefs.db", name), sys.argv[2])
PY
chmod 755 "$dir"; chmod 555 "$dir/ro"
setpriv --reuid=65534 --regid=65534 --clear-groups timeout 60 "$brikolt" prefs --data-dir "$dir/ro" >"$dir/out" 2>"$dir/err"
grep -qx 'currentLevel=7' "$dir/out" || { fail "read-only folder with a -wal: read $(cat "$dir/out") ($(head -c 300 "$dir/err"))"; }
chmod 755 "$dir/ro"

# "Privacy policy" in a headless or a screenshot run opens no browser: it says where it would go.
mkdir -p "$dir/bin"
printf '#!/bin/sh\necho "$@" >"%s"\n' "$dir/opened" >"$dir/bin/xdg-open"
chmod +x "$dir/bin/xdg-open"
printf '1 tap 486 60\n2 tap 165 530\n' >"$dir/privacy.taps"
expect "privacy headless" 0 "Would open https://" env PATH="$dir/bin:$PATH" "$brikolt" play --headless --level 1 --taps "$dir/privacy.taps" --frames 900 --data-dir "$dir/pp1"
expect "privacy screenshot" 0 "Would open https://" env PATH="$dir/bin:$PATH" SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/pp.png" --level 1 --taps "$dir/privacy.taps" --frames 900 --data-dir "$dir/pp2"
[ ! -e "$dir/opened" ] || fail "a headless or screenshot run started xdg-open: $(cat "$dir/opened")"

# Two copies on one data folder: the second names the first and stops.
printf '600 undo\n' >"$dir/slow-taps"
"$brikolt" play --headless --frames 1000000 --taps "$dir/slow-taps" --data-dir "$dir/two" >/dev/null 2>&1 &
first=$!
trap 'kill "$first" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do [ -s "$dir/two/lock" ] && break; sleep 0.1; done
expect "second copy" 2 "is in use by another copy of the game (process $first)" "$brikolt" play --headless --level 1 --solution --data-dir "$dir/two"
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null

# Settings files: a hostile value in each is named by its JSON path in one line. The files the
# game cannot start without stop it; the others are reported and the game goes on.
src=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$dir/assets"
cp -r "$src/settings" "$src/levels" "$dir/assets/"
# setting <file> <exit code> <stderr fragment> <hostile JSON> <brikolt arguments...>
setting() {
  local file=$1 code=$2 fragment=$3 json=$4
  shift 4
  cp "$dir/assets/settings/$file.json" "$dir/kept.json"
  printf '%s' "$json" >"$dir/assets/settings/$file.json"
  BRIKOLT_ASSETS_DIR="$dir/assets" expect "hostile $file" "$code" "$file.json: $fragment" "$brikolt" "$@" --data-dir "$dir/s1"
  cp "$dir/kept.json" "$dir/assets/settings/$file.json"
}
play=(play --headless --level 1 --solution)
setting layout 1 '$.playArea.max[1]: must be a number' '{"playArea": {"min": [0, 0], "max": [1, "x"]}, "view": {}}' "${play[@]}"
setting physics 1 '$.layers[1]: must be a string' '{"layers": ["Default", 3]}' "${play[@]}"
setting materials 1 '$.Red: must be an object' '{"Red": 5}' "${play[@]}"
setting analytics 0 '$.showLogs: must be true or false' '{"showLogs": "yes"}' headless --frames 5
setting audio 0 '$.parameters: must be an object' '{"parameters": 5}' headless --frames 5
setting ads 0 '$.consent.testDeviceIds: expected a list of texts' \
  "$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d["consent"]["testDeviceIds"]=3; print(json.dumps(d))' "$src/settings/ads.json")" \
  headless --frames 5
setting test-ad-network 0 '$.defaults: expected an object' '{"defaults": 5}' headless --frames 5
setting remote-config-backend 0 '$.fetchTimeoutSeconds: unknown setting' '{"fetchTimeoutSeconds": "x"}' headless --frames 5

[ "$failures" -eq 0 ] && echo ok
exit $((failures > 0))
