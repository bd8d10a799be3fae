#!/usr/bin/env bash
# The whole `orva report FILE --json` process, as a script runs it, timed by
# hyperfine on 1000, 10000 and 100000 measurements (near 25.4 mm, standard
# deviation 0.01, four decimals, one per line, as bench/bench_data.h writes
# them). Prints hyperfine's table and a line per size with the median, and
# keeps hyperfine's JSON in OUT (default: bench-results/).
#
#   bench/report_process.sh [BUILD-DIR] [OUT]
#
# The machines are shared and noisy: many runs, and the median.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-bench-results}
runs=${RUNS:-100}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

for n in 1000 10000 100000; do
  awk -v n="$n" -f bench/measurements.awk > "$data/m$n.txt"
done

hyperfine -N --warmup 10 --runs "$runs" --export-json "$out/report_process.json" \
  --export-markdown "$out/report_process.md" \
  -n 1000 "$build/orva report $data/m1000.txt --json" \
  -n 10000 "$build/orva report $data/m10000.txt --json" \
  -n 100000 "$build/orva report $data/m100000.txt --json"

# One line a command: its median and minimum, from hyperfine's JSON.
grep -oE '"command": "[^"]*"|"median": [0-9.e+-]+|"min": [0-9.e+-]+' "$out/report_process.json" |
  awk -F': ' '/"command"/ { gsub(/"/, "", $2); name = $2 } /"median"/ { median = $2 }
              /"min"/ { printf "%s: median %.2f ms, min %.2f ms\n", name, median * 1000, $2 * 1000 }'
