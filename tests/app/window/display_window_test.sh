#!/usr/bin/env bash
# Under a real window manager (openbox, on the X server run_under_xvfb.sh starts):
# --fullscreen fills the screen at the screen's own size and plays on to its last frame; a
# --size larger than the screen is fitted to it, keeping its shape; a screenshot keeps
# exactly the size asked for.
set -euo pipefail
game="$1"
[ -x "$game" ] || { echo "the game was not built: $game"; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no X server: run this under run_under_xvfb.sh"; exit 1; }

work=$(mktemp -d)
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 600); do
  [ -e "$work/wm-ready" ] && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
[ -e "$work/wm-ready" ] || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }

# Opens the game in the background (its process in $pid) and, once its window shows, puts
# the window's size in $size.
open_window() {
  local out="$1"; shift
  "$game" --data-dir "$work/data" "$@" >"$out" 2>&1 &
  pid=$!
  # xdotool gives up with an X error when a window it is looking at closes meanwhile, which
  # happens while windows open on a busy machine: a look that fails is simply made again.
  local wid
  size=
  for _ in $(seq 120); do
    wid=$(xdotool search --onlyvisible --name Pastamill 2>/dev/null | head -n 1 || true)
    if [ -n "$wid" ]; then
      size=$(xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/ *Geometry: //p' || true)
      [ -n "$size" ] && return 0
    fi
    sleep 0.5
  done
  cat "$out"; echo "the game's window did not show within a minute"; exit 1
}

# A paused or stuck game never reaches its last frame: the timeout catches it.
open_window "$work/full.out" --fullscreen --frames 90
timeout 120 tail --pid="$pid" -f /dev/null
wait "$pid" || { cat "$work/full.out"; echo "the full-screen run failed"; exit 1; }
[ "$size" = "960x540" ] || { echo "the full-screen window is $size, not 960x540"; exit 1; }
grep -q "960x540 pixels" "$work/full.out" || { cat "$work/full.out"; echo "not drawn at 960x540"; exit 1; }

open_window "$work/fit.out" --size 1080x1920 --frames 30
wait "$pid" || { cat "$work/fit.out"; echo "the fitted run failed"; exit 1; }
w=${size%x*}; h=${size#*x}
[ "$h" -le 540 ] || { echo "a 1080x1920 window was not fitted to the screen: $size"; exit 1; }
# Still 9:16, to a pixel or two of rounding.
[ $(( (w * 16 - h * 9) * (w * 16 - h * 9) )) -le $(( 32 * 32 )) ] || { echo "the fitted window lost its shape: $size"; exit 1; }

"$game" --data-dir "$work/data" --size 1080x1920 --screenshot "$work/shot.png" --frames 1 >"$work/shot.out" 2>&1 || {
  cat "$work/shot.out"; echo "the screenshot run failed"; exit 1; }
read -r -a header < <(od -An -tu1 -j16 -N8 "$work/shot.png")
png_w=$(( header[2] * 256 + header[3] )); png_h=$(( header[6] * 256 + header[7] ))
[ "${png_w}x${png_h}" = "1080x1920" ] || { echo "the screenshot is ${png_w}x${png_h}, not 1080x1920"; exit 1; }
echo "display window test passed"
