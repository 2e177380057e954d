#!/usr/bin/env bash
# Hostile files and folders: each is refused with one clear line and the right exit code, and
# nothing hangs (every run is under a timeout).
set -uo pipefail
brikolt=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect <name> <exit code> <stderr fragment> <command...>
expect() {
  local name=$1 code=$2 fragment=$3
  shift 3
  timeout 60 "$@" >"$dir/out" 2>"$dir/err"
  local rc=$?
  [ "$rc" -eq "$code" ] || { fail "$name: exit $rc, not $code"; head -c 300 "$dir/err"; return; }
  grep -qF -- "$fragment" "$dir/err" || { fail "$name: no '$fragment' in:"; head -c 300 "$dir/err"; return; }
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
