#!/usr/bin/env bash
# The program opens the SDL2 family only when a command draws, plays or lays out text: the
# commands that do none of that map none of those libraries (nor what they pull in), and a
# screenshot run still finds them.
set -euo pipefail
brikolt=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# What the dynamic loader opened during one run, one file a line.
opened() {
  LD_DEBUG=files "$brikolt" "$@" --data-dir "$dir/data" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u
}

for command in "prove --level 1" "prefs" "analytics" "headless --frames 120" "play --headless --solution --level 1" "play --headless --level 2 --frames 200"; do
  # shellcheck disable=SC2086
  libraries=$(opened $command)
  if grep -E 'libSDL2|libfontconfig|libfreetype' <<<"$libraries"; then
    echo "'$command' opened the libraries above"
    exit 1
  fi
done

libraries=$(opened play --screenshot "$dir/shot.png" --frames 30)
for library in libSDL2-2.0.so.0 libSDL2_ttf-2.0.so.0 libfontconfig.so.1 libSDL2_image-2.0.so.0; do
  grep -q "$library" <<<"$libraries" || { echo "a screenshot run did not open $library"; exit 1; }
done
[ -s "$dir/shot.png" ] || { echo "the screenshot run wrote no picture"; exit 1; }
echo "headless commands open no media library; a screenshot run opens them"
