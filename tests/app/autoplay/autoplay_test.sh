#!/usr/bin/env bash
# The game plays levels by itself, headless, through simulated pointer input only: every
# level completes, two runs print the same lines (wall time aside), the levels met every
# knife type, and the store holds the next level number afterwards.
set -euo pipefail
game="$1"
levels="${2:-8}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
  "$game" --headless --autoplay --levels "$levels" --from-level 1 --data-dir "$work/$1" >"$work/$1.out" 2>"$work/$1.err" || {
    echo "run $1 failed:"; cat "$work/$1.out" "$work/$1.err"; exit 1; }
  grep '^level ' "$work/$1.out" | sed 's/ wall [0-9]*ms$//' >"$work/$1.lines"
}

play first
play second
cat "$work/first.out"
[ "$(wc -l <"$work/first.lines")" -eq "$levels" ] || { echo "expected $levels level lines"; exit 1; }
diff "$work/first.lines" "$work/second.lines" || { echo "the two runs differ"; exit 1; }
for knife in circle horizontal vertical diagonale; do
  grep -q " knife $knife " "$work/first.lines" || { echo "no level with the $knife knife"; exit 1; }
done
"$game" --data-dir "$work/first" --show-store | grep -qx "CurrentLevel = $((levels + 1))" || {
  echo "the store does not hold level $((levels + 1))"; "$game" --data-dir "$work/first" --show-store; exit 1; }
echo "autoplay test passed"
