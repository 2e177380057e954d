# The editor's window under xdotool, for the window tests' drivers: `source` it once the editor
# runs. Finds the window, then maps view pixels and world metres to window pixels (the view is
# 540x960, letterboxed; the play area is 540x680 view pixels from y 120, 4.8 m half high).
wid=$(xdotool search --sync --onlyvisible --name '^Brikolt editor$' | head -n 1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
scale=$(python3 -c "print(min($WIDTH/540, $HEIGHT/960))")
view() { python3 -c "s=$scale; print(int(($WIDTH-540*s)/2 + $1*s), int(($HEIGHT-960*s)/2 + $2*s))"; }
world() { python3 -c "s=$scale; print(int(($WIDTH-540*s)/2 + (270+$1*680/9.6)*s), int(($HEIGHT-960*s)/2 + (460-$2*680/9.6)*s))"; }
drag() {  # drag X0 Y0 X1 Y1, world metres
  local x0 y0 x1 y1
  read -r x0 y0 < <(world "$1" "$2"); read -r x1 y1 < <(world "$3" "$4")
  xdotool mousemove --window "$wid" "$x0" "$y0"; sleep 0.1; xdotool mousedown 1; sleep 0.1
  for s in 1 2 3 4 5; do xdotool mousemove --window "$wid" $((x0 + (x1 - x0) * s / 5)) $((y0 + (y1 - y0) * s / 5)); sleep 0.05; done
  sleep 0.1; xdotool mouseup 1; sleep 0.3
}
