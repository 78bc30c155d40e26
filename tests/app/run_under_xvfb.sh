#!/usr/bin/env bash
# Runs a command on an X server of its own: run_under_xvfb.sh WIDTHxHEIGHT COMMAND [ARGS...]
#
# The server chooses a free display number itself and reports it only once it accepts
# clients (-displayfd), so servers started at the same moment never race for a number and
# the command never starts before its server answers. -noreset keeps the server as it is
# when its last client leaves: by default it resets then, and a client connecting during
# the reset (the next test opening its window) is refused.
set -euo pipefail
size="$1"
shift
work=$(mktemp -d)
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${size}x24" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
exec 4<"$work/display"
display=
read -r -t 120 -u 4 display || true
exec 4<&-
if ! [[ "$display" =~ ^[0-9]+$ ]]; then
  echo "run_under_xvfb: the X server did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

status=0
env DISPLAY=":$display" "$@" || status=$?
exit "$status"
