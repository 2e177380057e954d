#!/usr/bin/env bash
# What a player meets, measured from screenshots and headless runs: the consent card inside the
# view with its text inside the card, the settings panel's way back to the consent form, the win
# panel's stars and the end card, ghosts that stand out, and nothing of a level over an ad.
set -euo pipefail
brikolt=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
fail() { echo "$*"; exit 1; }

# measure FILE CHECK ARGS...: the checks below, one python run each.
measure() {
  python3 - "$here" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from png_pixels import read_png
path, check, args = sys.argv[2], sys.argv[3], sys.argv[4:]
width, ch, rows = read_png(path)
height = len(rows)
def px(x, y):
    r = rows[y]
    return tuple(r[x * ch:x * ch + 3])
def near(c, want, tol=16):
    return all(abs(a - b) <= tol for a, b in zip(c, want))
CARD, INK = (250, 246, 238), (52, 48, 70)
if check == "card-fits":
    # The consent card: its box of card colour well inside the view, and every pixel of its dark
    # ink (the texts) at least 12 px inside the card's sides.
    xs = [x for y in range(height) for x in range(0, width, 2) if near(px(x, y), CARD, 4)]
    ys = [y for y in range(height) for x in range(0, width, 8) if near(px(x, y), CARD, 4)]
    if not xs: sys.exit("no card in " + path)
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    if x0 < 8 or y0 < 8 or x1 > width - 9 or y1 > height - 9:
        sys.exit(f"card {x0},{y0}-{x1},{y1} is not inside the {width}x{height} view")
    for y in range(y0, y1 + 1):
        for x in list(range(0, x0 + 12)) + list(range(x1 - 11, width)):
            if near(px(x, y), INK, 20):
                sys.exit(f"text at {x},{y} runs to or over the card's side ({x0}..{x1})")
    print(f"card {x0},{y0}-{x1},{y1}")
elif check == "uniform":
    # uniform x0 y0 x1 y1: every pixel of the box the colour of its first, within 3
    x0, y0, x1, y1 = (int(v) for v in args)
    first = px(x0, y0)
    odd = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if not near(px(x, y), first, 3)]
    print(f"{len(odd)} pixels differ from {first}" + (f", the first at {odd[0]}" if odd else ""))
    sys.exit(1 if odd else 0)
elif check in ("ghost", "rings"):
    # ghost x y bx by: the pixel at x,y against the background at bx,by, at 2:1 or more.
    # rings x y0 y1 bx by: down the column x from y0 to y1, a bluish and a warm pixel, each so.
    def lum(c):
        lin = [(v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4) for v in (ch_ / 255 for ch_ in c)]
        return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    def contrast(a, b):
        la, lb = sorted((lum(a), lum(b)), reverse=True)
        return (la + 0.05) / (lb + 0.05)
    v = [int(a) for a in args]
    bg = px(v[-2], v[-1])
    if check == "ghost":
        c = px(v[0], v[1])
        print(f"{c} on {bg}: {contrast(c, bg):.2f}")
        sys.exit(0 if contrast(c, bg) >= 2.0 else 1)
    column = [px(v[0], y) for y in range(v[1], v[2])]
    blue = max((c for c in column if c[2] > c[0] + 30), key=lambda c: contrast(c, bg), default=None)
    warm = max((c for c in column if c[0] > c[2] + 30), key=lambda c: contrast(c, bg), default=None)
    print(f"blue {blue}, warm {warm} on {bg}: " +
          ", ".join(f"{contrast(c, bg):.2f}" for c in (blue, warm) if c))
    sys.exit(0 if blue and warm and contrast(blue, bg) >= 2.0 and contrast(warm, bg) >= 2.0 else 1)
elif check == "count":
    # count x0 y0 x1 y1 r g b: pixels of the box within 24 of the colour
    x0, y0, x1, y1, r, g, b = (int(v) for v in args)
    print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if near(px(x, y), (r, g, b), 24)))
PY
}

# The consent form as a first start in a country that asks for consent shows it.
mkdir -p "$dir/assets"
cp -r "$here/../../levels" "$here/../../settings" "$dir/assets/"
python3 - "$dir/assets/settings/test-ad-network.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); d["consent"]["status"] = "Required"
json.dump(d, open(sys.argv[1], "w"))
PY
export BRIKOLT_ASSETS_DIR=$dir/assets
"$brikolt" play --screenshot "$dir/consent.png" --frames 120 --data-dir "$dir/c1" >/dev/null
measure "$dir/consent.png" card-fits >/dev/null || fail "consent card: $(measure "$dir/consent.png" card-fits 2>&1)"
printf '0.5 tap 270 715\n' >"$dir/manage.taps"  # Manage options
"$brikolt" play --screenshot "$dir/manage.png" --frames 320 --taps "$dir/manage.taps" --data-dir "$dir/c2" >/dev/null
measure "$dir/manage.png" card-fits >/dev/null || fail "manage page: $(measure "$dir/manage.png" card-fits 2>&1)"
unset BRIKOLT_ASSETS_DIR

# Settings, Privacy options: the form again whatever the status; its answer is stored.
printf '1 tap 486 60\n1.5 tap 374 530\n2 back\n' >"$dir/privacy.taps"
"$brikolt" play --headless --level 1 --taps "$dir/privacy.taps" --frames 500 --data-dir "$dir/p" >"$dir/privacy.out"
grep -q '"event":"ConsentFormShown","args":{"privacyOptions":true}' "$dir/privacy.out" || fail "Privacy options showed no form"
grep -q '"event":"ConsentAnswered","args":{"accepted":false}' "$dir/privacy.out" || fail "the form's Reject was not taken"
grep -q '"accepted":false' "$dir/p/consent.json" || fail "the new answer was not stored"
# The win panel of level 1, played without undo or hint: three gold stars, each its own blob.
printf '1 tap-piece 0\n' >"$dir/l1.taps"
"$brikolt" play --screenshot "$dir/win.png" --frames 620 --level 1 --taps "$dir/l1.taps" --data-dir "$dir/w" >/dev/null
for x in 150 235 320; do
  n=$(measure "$dir/win.png" count $x 420 $((x + 70)) 500 255 190 40)
  [ "$n" -gt 500 ] || fail "win panel: no earned star at x $x ($n gold pixels)"
done
# The end of level 80: a card of its own with the stars of every level.
printf '1.05 tap-piece 4\n3.05 tap-piece 0\n5.03 tap-piece 1\n7.03 tap-piece 2\n9.03 tap-piece 5\n11.03 tap-piece 6\n13.03 tap-piece 3\n' >"$dir/l80.taps"
"$brikolt" play --screenshot "$dir/end.png" --frames 1360 --level 80 --taps "$dir/l80.taps" --data-dir "$dir/e" >/dev/null
[ "$(measure "$dir/end.png" count 80 290 460 340 86 170 120)" -gt 1500 ] || fail "end card: no 'All 80 levels done!' title"
[ "$(measure "$dir/end.png" count 150 370 390 430 255 190 40)" -gt 1500 ] || fail "end card: no total of stars"
[ "$(measure "$dir/end.png" count 50 250 490 710 250 246 240)" -gt 60000 ] || fail "end card: the card is not drawn whole"
# Ghosts: level 12's square slot outlined at 2:1 or more against the world; two slots that
# either of two balls may take (a level of their own, the old level 73) show a ring of each
# one's colour.
"$brikolt" play --screenshot "$dir/ghosts12.png" --frames 300 --level 12 --data-dir "$dir/g12" >/dev/null
measure "$dir/ghosts12.png" ghost 155 575 300 300 >/dev/null || fail "faint ghost: $(measure "$dir/ghosts12.png" ghost 155 575 300 300)"
"$brikolt" play --screenshot "$dir/slots.png" --frames 300 --level-file "$here/fixtures/two-colour-slots.json" --data-dir "$dir/g73" >/dev/null
# Against the world around it (the grey cradle of the slot) the ghost's light fill stands out.
measure "$dir/slots.png" ghost 320 480 290 500 >/dev/null || fail "ghost lost in its cradle: $(measure "$dir/slots.png" ghost 320 480 290 500)"
for x in 320 397; do
  measure "$dir/slots.png" rings $x 450 468 300 300 >/dev/null || fail "two-piece slot at x $x: $(measure "$dir/slots.png" rings $x 450 468 300 300)"
done

# Level 4 failed with the interstitial due: the ad covers the fail panel, and nothing of the
# level (the guilty ball lifted over the panel, its pulsing target) shows on the ad.
"$brikolt" headless --frames 1 --data-dir "$dir/i" >/dev/null 2>&1
sqlite3 "$dir/i/prefs.db" "INSERT OR REPLACE INTO prefs VALUES ('FirstAdWatched', 1)"
printf '31 tap-piece 1\n31.7 tap-piece 0\n' >"$dir/fail.taps"
"$brikolt" play --screenshot "$dir/failad.png" --frames 2300 --level 4 --taps "$dir/fail.taps" --data-dir "$dir/i" >/dev/null 2>&1
measure "$dir/failad.png" uniform 0 560 540 960 >/dev/null || fail "level pixels over the interstitial: $(measure "$dir/failad.png" uniform 0 560 540 960)"
measure "$dir/failad.png" uniform 0 0 540 280 >/dev/null || fail "level pixels over the interstitial: $(measure "$dir/failad.png" uniform 0 0 540 280)"

# Level 17's ball let go too soon rests at the foot of the play area. With the medium rectangle
# up (the settings panel loaded it) it would hide there: the card shows it small instead, and
# nothing of it is drawn over the ad.
printf '0.3 tap 486 60\n2 tap 270 676\n2.5 tap-piece 1\n' >"$dir/mrec.taps"
"$brikolt" play --screenshot "$dir/mrec.png" --frames 1000 --level 17 --taps "$dir/mrec.taps" --data-dir "$dir/m" >/dev/null
[ "$(measure "$dir/mrec.png" count 380 290 440 350 232 76 60)" -gt 100 ] || fail "the guilty ball is not pictured on the card"
[ "$(measure "$dir/mrec.png" count 120 710 420 960 232 76 60)" = 0 ] || fail "the guilty ball is drawn over the medium rectangle"
[ "$(measure "$dir/mrec.png" count 120 710 420 960 255 200 60)" -gt 60000 ] || fail "the medium rectangle is not at the bottom centre"

# Small things: the loading bar full before the level shows; Undo greyed at no power with its
# notice in the top strip; the free-move dot on level 52's wedge once it is awake (its fling is free).
"$brikolt" play --screenshot "$dir/load.png" --frames 245 --level 1 --data-dir "$dir/l" >/dev/null
[ "$(measure "$dir/load.png" count 430 585 446 605 255 255 255)" -gt 100 ] || fail "the loading bar is not full before the level"
"$brikolt" headless --frames 1 --data-dir "$dir/u" >/dev/null 2>&1
sqlite3 "$dir/u/prefs.db" "INSERT OR REPLACE INTO prefs VALUES ('UndoPower', 0)"
printf '1 tap-piece 0\n1.5 tap 66 850\n' >"$dir/undo.taps"
"$brikolt" play --screenshot "$dir/undo.png" --frames 360 --level 12 --taps "$dir/undo.taps" --data-dir "$dir/u" >/dev/null
[ "$(measure "$dir/undo.png" count 20 815 40 845 150 146 156)" -gt 300 ] || fail "Undo at no power is not greyed"
[ "$(measure "$dir/undo.png" count 175 20 425 100 40 36 56)" -gt 10000 ] || fail "the undo notice is not in the top strip"
printf '1.05 tap-piece 2\n' >"$dir/free.taps"
"$brikolt" play --screenshot "$dir/free.png" --frames 420 --level 52 --taps "$dir/free.taps" --data-dir "$dir/f" >/dev/null
[ "$(measure "$dir/free.png" count 312 660 332 680 56 160 100)" -gt 10 ] || fail "no free-move dot on level 52's awake wedge"
# The tutorial hand on level 52's hammer comes from above, the free side: nothing of it (its dark
# edge) below the hammer, over what it teaches.
[ "$(measure "$dir/free.png" count 215 600 300 720 52 48 70)" -lt 50 ] || fail "the tutorial hand hangs over what lies below its piece"
[ "$(measure "$dir/free.png" count 215 440 300 560 52 48 70)" -gt 300 ] || fail "no tutorial hand above level 52's hammer"

echo "consent card fits; privacy options answer stored; stars on the win panel; the end card; no level over an ad; ghosts at 2:1 and a two-colour slot; the guilty piece clear of the rectangle; the small things"
