#!/usr/bin/env bash
# Drives the real window under Xvfb: a press, a drag and a release made with xdotool must
# reach the UI layer as down, begin drag, drag, end drag, up.
set -euo pipefail
probe="$1"
if [ -z "${PM_UNDER_XVFB:-}" ]; then
  exec env PM_UNDER_XVFB=1 xvfb-run -a -s '-screen 0 1080x1920x24' "$0" "$@"
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$probe" >"$out" 2>&1 &
pid=$!
# xdotool waits until the probe's window exists.
wid=$(xdotool search --sync --onlyvisible --name Pastamill | head -n 1)
xdotool windowfocus --sync "$wid" || true
xdotool mousemove --window "$wid" 200 400 mousedown 1
for y in 420 460 500 540 580; do xdotool mousemove --window "$wid" 200 "$y"; done
xdotool mouseup 1
wait "$pid"

cat "$out"
events=$(grep -E '^(down|up|begin-drag|drag|end-drag)( |$)' "$out" | sed 's/ total.*//' | tr '\n' ' ')
[ "$events" = "down begin-drag drag end-drag up " ]
# The window's y grows downwards and the game's upwards: dragging down the screen is negative y.
total_y=$(sed -n 's/^end-drag total [-0-9]* \([-0-9]*\)$/\1/p' "$out")
[ "$total_y" -lt -100 ]
echo "window input test passed"
