#!/usr/bin/env bash
# Runs one fuzz target: run-target.sh BINARY WORK_DIR [OPTIONS] CORPUS...
# Inputs the run finds go to a fresh WORK_DIR/new, never into a corpus in the repository,
# and a crashing input is kept as WORK_DIR/crash-* to reproduce with: BINARY FILE
set -euo pipefail
binary=$1 work=$2
shift 2
rm -rf "$work"
mkdir -p "$work/new"
exec "$binary" -artifact_prefix="$work/" -print_final_stats=1 "$work/new" "$@"
