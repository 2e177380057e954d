#!/usr/bin/env bash
# The game as a player sees it, under Xvfb: screenshots of level 1, the undo notice, the
# completion panel and each kind of test ad; sound on and off through SDL's disk audio; and a
# real window driven with xdotool from level 1's solution to level 2, then through Skip's
# rewarded video to level 3.
set -euo pipefail
brikolt=$1
here=$(cd "$(dirname "$0")" && pwd)
pixels="python3 $here/png_pixels.py"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The GL drivers under Xvfb keep memory until exit; that is theirs, not ours.
export ASAN_OPTIONS=detect_leaks=0

close() {  # close COLOUR EXPECTED: every channel within 12
  python3 - "$1" "$2" <<'PY'
import sys
a = [int(v) for v in sys.argv[1].split()]
b = [int(v) for v in sys.argv[2].split()]
sys.exit(0 if all(abs(x - y) <= 12 for x, y in zip(a, b)) else 1)
PY
}
expect_colour() {  # expect_colour FILE x,y "r g b" what
  local got
  got=$($pixels "$1" "$2")
  close "$got" "$3" || { echo "$4: pixel $2 of $1 is '$got', expected about '$3'"; exit 1; }
}

count_near() {  # count_near FILE x0 y0 x1 y1 "r g b": pixels of the box within 24 of the colour
  python3 - "$here" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from png_pixels import read_png
_, channels, rows = read_png(sys.argv[2])
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
want = [int(v) for v in sys.argv[7].split()]
print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
          if all(abs(rows[y][x * channels + i] - want[i]) <= 24 for i in range(3))))
PY
}
contrast() {  # contrast "r g b" "r g b": the WCAG contrast ratio of two colours
  python3 - "$1" "$2" <<'PY'
import sys
def lum(text):
    lin = [(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4) for c in (int(v) / 255 for v in text.split())]
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
a, b = sorted((lum(sys.argv[1]), lum(sys.argv[2])), reverse=True)
print(f"{(a + 0.05) / (b + 0.05):.2f}")
PY
}

# Level 1 before any tap: the sleeping crate in its sleeping colour with its pin, the HUD's title in ink.
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/level1.png" --frames 400 --level 1 --data-dir "$dir/a" >/dev/null 2>&1
crate=$(python3 -c 'import json; c=json.load(open("'"$here"'/../../settings/materials.json"))["CoralDisabled"]["color"]; print(int(c[1:3],16), int(c[3:5],16), int(c[5:7],16))')
expect_colour "$dir/level1.png" 255,375 "$crate" "the crate"
expect_colour "$dir/level1.png" 270,389 "150 144 166" "the pin in the middle of the sleeping crate"
# A sleeping piece stands out from the paper behind it, 3 : 1 at least.
ratio=$(contrast "$($pixels "$dir/level1.png" 255,375)" "$($pixels "$dir/level1.png" 200,300)")
python3 -c "import sys; sys.exit(0 if $ratio >= 3 else 1)" || { echo "the sleeping crate's contrast is only $ratio : 1"; exit 1; }
dark=$(for x in $(seq 200 4 340); do $pixels "$dir/level1.png" "$x,50"; done | awk '$1 < 90 && $2 < 90 && $3 < 110' | wc -l)
[ "$dark" -gt 3 ] || { echo "no title text at the top of level 1"; exit 1; }

# Level 3: the two targets are faint silhouettes in the slot; solved, they glow around the balls.
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/level3.png" --frames 300 --level 3 --data-dir "$dir/t" >/dev/null 2>&1
faint=$($pixels "$dir/level3.png" 400,706)
python3 -c 'import sys; r,g,b=map(int,sys.argv[1].split()); sys.exit(0 if r > g + 20 and r > 200 else 1)' "$faint" \
  || { echo "no coral target silhouette in level 3's slot: '$faint'"; exit 1; }
printf '1 tap-piece 0\n3 tap-piece 1\n' >"$dir/level3.taps"
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/level3-done.png" --frames 590 --level 3 --taps "$dir/level3.taps" --data-dir "$dir/t2" >/dev/null 2>&1
expect_colour "$dir/level3-done.png" 407,635 "250 218 122" "the glow of a reached target"
expect_colour "$dir/level3.png" 407,635 "236 230 218" "no glow before"

# Failures explained: the reason on the card, the guilty pieces outlined over the dim. The plank
# of level 2 woken and flung drops into the pit; level 4's ball let go before the wedge rolls
# off to the left ledge, away from its cup.
printf '1 tap-piece 0\n2 tap-piece 0\n' >"$dir/pit.taps"
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/pit.png" --frames 440 --level 2 --taps "$dir/pit.taps" --data-dir "$dir/p" >/dev/null 2>&1
printf '1 tap-piece 1\n1.7 tap-piece 0\n' >"$dir/target.taps"
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/target.png" --frames 505 --level 4 --taps "$dir/target.taps" --data-dir "$dir/q" >/dev/null 2>&1
for shot in pit target; do
  [ "$(count_near "$dir/$shot.png" 60 225 480 275 "232 106 92")" -gt 100 ] || { echo "$shot: no reason on the fail card"; exit 1; }
  expect_colour "$dir/$shot.png" 20,400 "87 85 81" "$shot: the panel's dim over the level"
done
[ "$(count_near "$dir/pit.png" 180 700 360 790 "232 76 60")" -gt 150 ] || { echo "pit: the fallen plank is not outlined"; exit 1; }
[ "$(count_near "$dir/target.png" 80 665 165 750 "232 76 60")" -gt 150 ] || { echo "target: the ball is not outlined"; exit 1; }
# Two reasons, two different lines of text.
if [ "$(count_near "$dir/pit.png" 60 225 480 275 "232 106 92")" = "$(count_near "$dir/target.png" 60 225 480 275 "232 106 92")" ]; then
  echo "the pit and the target failures read the same"; exit 1
fi

# Undo pressed with nothing to undo: the notice pops up.
printf '0.5 tap 66 850\n' >"$dir/undo.taps"
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/undo.png" --frames 300 --level 1 --taps "$dir/undo.taps" --data-dir "$dir/b" >/dev/null 2>&1
expect_colour "$dir/undo.png" 185,30 "40 36 56" "the undo notice, in the top strip"

# Skip plays the test network's rewarded video: the dark "Test ad" card with its gold title.
printf '0.5 tap 50 60\n' >"$dir/skip.taps"
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/skip.png" --frames 330 --level 1 --taps "$dir/skip.taps" --data-dir "$dir/s" >/dev/null 2>&1
expect_colour "$dir/skip.png" 20,700 "10 10 13" "the rewarded test video's backdrop"
expect_colour "$dir/skip.png" 405,40 "232 106 92" "the rewarded test video's close button"
# The banner in the banner area at the foot of the bottom strip, never over the title.
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/banner.png" --frames 400 --level 1 --data-dir "$dir/b" >/dev/null 2>&1
expect_colour "$dir/banner.png" 115,930 "255 200 60" "the test banner"
expect_colour "$dir/banner.png" 140,10 "222 214 198" "the top strip, free of the banner"

# The medium rectangle: the settings panel asks for it first (it loads), the completion panel
# then shows it below its card, the Next button uncovered and the banner under it hidden.
printf '0.3 tap 486 60\n2 tap 270 676\n2.5 tap-piece 0\n' >"$dir/mrec.taps"
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/mrec.png" --frames 700 --level 1 --taps "$dir/mrec.taps" --data-dir "$dir/m" >/dev/null 2>&1
expect_colour "$dir/mrec.png" 130,720 "255 200 60" "the medium rectangle"
expect_colour "$dir/mrec.png" 190,640 "86 170 120" "the Next button beside the medium rectangle"
expect_colour "$dir/mrec.png" 115,930 "82 79 73" "the dimmed strip where the hidden banner was"

# The interstitial is due 30 s after the level's start (the first countdown of the
# installation is over); the completion panel opens after it and the ad covers it. The Close
# button, there after 3 s, gives the panel back.
"$brikolt" headless --frames 1 --data-dir "$dir/i" >/dev/null 2>&1
sqlite3 "$dir/i/prefs.db" "INSERT OR REPLACE INTO prefs VALUES ('FirstAdWatched', 1)"
printf '31 tap-piece 0\n44 tap 460 60\n' >"$dir/inter.taps"
for frames in 2600 2950; do
  rm -rf "$dir/i$frames" && cp -r "$dir/i" "$dir/i$frames"
  SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/inter$frames.png" --frames $frames --level 1 --taps "$dir/inter.taps" --data-dir "$dir/i$frames" >/dev/null 2>&1
done
expect_colour "$dir/inter2600.png" 20,700 "10 10 13" "the interstitial's backdrop"
expect_colour "$dir/inter2600.png" 270,340 "255 200 60" "the interstitial's 'Test ad' title"
expect_colour "$dir/inter2600.png" 405,40 "232 106 92" "the interstitial's close button"
expect_colour "$dir/inter2950.png" 270,300 "250 246 238" "the completion card after the interstitial closed"
"$brikolt" analytics --data-dir "$dir/i2950" | grep -q 'Show_AppLovinInterstitial' || { echo "the interstitial show was not reported"; exit 1; }

# The app-open ad greets a return to the foreground once one has loaded (3 s after start-up).
printf '4 background\n5 foreground\n' >"$dir/open.taps"
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/open.png" --frames 600 --level 1 --taps "$dir/open.taps" --data-dir "$dir/o" >/dev/null 2>&1
expect_colour "$dir/open.png" 20,700 "10 10 13" "the app-open ad's backdrop"
expect_colour "$dir/open.png" 270,340 "255 200 60" "the app-open ad's 'Test ad' title"
expect_colour "$dir/open.png" 140,930 "10 10 13" "the banner, hidden under the app-open ad"

# Level 1 solved: the completion panel's card 1.2 s after the completion.
printf '0.5 tap-piece 0\n' >"$dir/solve.taps"
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/before-panel.png" --frames 440 --level 1 --taps "$dir/solve.taps" --data-dir "$dir/c" >/dev/null 2>&1
SDL_VIDEODRIVER=dummy "$brikolt" play --screenshot "$dir/panel.png" --frames 560 --level 1 --taps "$dir/solve.taps" --data-dir "$dir/c2" >/dev/null 2>&1
expect_colour "$dir/panel.png" 270,300 "250 246 238" "the completion card"
if close "$($pixels "$dir/before-panel.png" 270,300)" "250 246 238"; then echo "the completion panel came too early"; exit 1; fi

# Sound on: the disk output is not silent; sound off (stored): it is.
"$brikolt" headless --frames 1 --data-dir "$dir/quiet" >/dev/null 2>&1
sqlite3 "$dir/quiet/prefs.db" "UPDATE prefs SET value = 0 WHERE key = 'IsSound'"
for mode in loud quiet; do
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/$mode.raw" SDL_DISKAUDIODELAY=5 \
    xvfb-run -a -s "-screen 0 1080x1920x24" "$brikolt" play --frames 200 --data-dir "$dir/$mode" >/dev/null 2>&1
done
python3 - "$dir/loud.raw" "$dir/quiet.raw" <<'PY'
import sys
loud, quiet = (open(p, "rb").read() for p in sys.argv[1:3])
assert len(loud) > 10000 and len(quiet) > 10000, "no audio was written"
assert any(loud), "sound on, yet the output is silent"
assert not any(quiet), "sound off, yet something played"
PY

# A real window: click the crate, wait for the panel, click Next, and level 2 is on.
cat >"$dir/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
brikolt=$1; data=$2
"$brikolt" play --frames 2400 --level 1 --data-dir "$data" >"$data.log" 2>&1 &
game=$!
wid=$(xdotool search --sync --onlyvisible --name '^Brikolt$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The view is 540x960 letterboxed into the window.
scale=$(python3 -c "print(min($WIDTH/540, $HEIGHT/960))")
click() {
  local x y
  x=$(python3 -c "print(int(($WIDTH - 540*$scale)/2 + $1*$scale))")
  y=$(python3 -c "print(int(($HEIGHT - 960*$scale)/2 + $2*$scale))")
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
sleep 6          # the loading screen
click 270 389    # the crate
sleep 5          # it falls, the check waits 2 s, the panel 1.2 s more
click 270 610    # Next
sleep 3
click 50 60      # Skip: the rewarded test video
sleep 6.5        # it runs its 5 s to the end
click 460 60     # Close
sleep 2
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
DRIVE
xvfb-run -a -s "-screen 0 1080x1920x24" bash "$dir/drive.sh" "$brikolt" "$dir/window"
prefs=$("$brikolt" prefs --data-dir "$dir/window")
echo "$prefs" | grep -qx 'currentLevel=2' || { echo "progress did not advance:"; echo "$prefs"; cat "$dir/window.log"; exit 1; }
echo "$prefs" | grep -qx 'CurrentLevelNumber=3' || { echo "Next then Skip did not bring level 3:"; echo "$prefs"; exit 1; }
"$brikolt" analytics --data-dir "$dir/window" | grep -q 'Level2' || { echo "level 2 was not started"; "$brikolt" analytics --data-dir "$dir/window"; exit 1; }
"$brikolt" analytics --data-dir "$dir/window" | grep -q 'RewardReceived_SkipLevel' || { echo "the skip video paid nothing"; exit 1; }
"$brikolt" analytics --data-dir "$dir/window" | grep -q 'Level3' || { echo "level 3 was not started after the video"; exit 1; }
echo ok
