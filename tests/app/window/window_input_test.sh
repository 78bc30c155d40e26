#!/usr/bin/env bash
# Drives the real window on an X server (run_under_xvfb.sh starts one): a press, a drag and
# a release made with xdotool must reach the UI layer as down, begin drag, drag, end drag, up.
set -euo pipefail
probe="$1"
[ -x "$probe" ] || { echo "the window input probe was not built: $probe"; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no X server: run this under run_under_xvfb.sh"; exit 1; }

out=$(mktemp)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -f "$out"' EXIT
"$probe" >"$out" 2>&1 &
pid=$!
# The probe's window, once it shows; a probe that fails to start ends the test at once.
wid=
for _ in $(seq 600); do
  wid=$(xdotool search --onlyvisible --name Pastamill 2>/dev/null | head -n 1) || true
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$out"; echo "the probe ended before its window showed"; exit 1; }
  sleep 0.1
done
[ -n "$wid" ] || { cat "$out"; echo "the probe's window did not show within a minute"; exit 1; }
# Each step waits until the probe has seen the one before, so a busy machine that delivers
# late cannot fold the press, the moves and the release into one frame.
seen() {
  for _ in $(seq 600); do
    grep -qx "$1" "$out" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$out"; echo "the probe did not report \"$1\""; exit 1
}
seen ready
xdotool windowfocus --sync "$wid" || true
xdotool mousemove --window "$wid" 200 400 mousedown 1
seen down
for y in 420 460 500 540 580; do xdotool mousemove --window "$wid" 200 "$y"; done
seen drag
xdotool mouseup 1
status=0
wait "$pid" || status=$?
pid=

cat "$out"
[ "$status" = 0 ] || { echo "the probe exited with $status before the gesture ended"; exit 1; }
events=$(grep -E '^(down|up|begin-drag|drag|end-drag)( |$)' "$out" | sed 's/ total.*//' | tr '\n' ' ')
[ "$events" = "down begin-drag drag end-drag up " ] || { echo "events seen: $events"; exit 1; }
# The window's y grows downwards and the game's upwards: dragging down the screen is negative y.
total_y=$(sed -n 's/^end-drag total [-0-9]* \([-0-9]*\)$/\1/p' "$out")
[ "$total_y" -lt -100 ] || { echo "the drag moved $total_y, not down the screen"; exit 1; }
echo "window input test passed"
