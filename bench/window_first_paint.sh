#!/usr/bin/env bash
# The window's start to its first paint on X11, under Xvfb: the process
# orva_first_paint starts the window as orva-window does and ends at the
# window's first paint; hyperfine times it from exec to exit, with and
# without a file of 100000 values loaded at start. Keeps hyperfine's JSON
# in OUT (default: bench-results/).
#
#   bench/window_first_paint.sh [BUILD-DIR] [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-bench-results}")
runs=${RUNS:-40}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
awk 'BEGIN { srand(3); for (i = 0; i < 100000; i++) printf "%.4f\n", 25.4 + 0.02 * (rand() - 0.5) }' \
  > "$data/m100000.txt"

# -noreset: without it the X server resets when its last client leaves, and
# a run that starts during the reset cannot connect (hyperfine's runs follow
# each other closely enough to meet one in a few dozen).
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" env QT_QPA_PLATFORM=xcb \
  hyperfine -N --warmup 3 --runs "$runs" --export-json "$out/window_first_paint.json" \
    -n "no file" "$build/bench/orva_first_paint" \
    -n "100000 values" "$build/bench/orva_first_paint $data/m100000.txt"

# One line a command: its median and minimum, from hyperfine's JSON.
grep -oE '"command": "[^"]*"|"median": [0-9.e+-]+|"min": [0-9.e+-]+' "$out/window_first_paint.json" |
  awk -F': ' '/"command"/ { gsub(/"/, "", $2); name = $2 } /"median"/ { median = $2 }
              /"min"/ { printf "%s: median %.2f ms, min %.2f ms\n", name, median * 1000, $2 * 1000 }'
