#!/usr/bin/env bash
# The capability summary of many files, `orva summary`, as a whole process:
#   1. 1000 files of 1000 measurements: `orva summary` on every core, on one
#      job, and the same rows made by running `orva report FILE --capability
#      --json` once per file, each timed by hyperfine;
#   2. 1000 and 10000 such files: wall time, CPU time (both cores' threads
#      together, which a loaded machine does not inflate as it does the wall
#      time) and the largest resident memory (/usr/bin/time), which must not
#      grow with the number of files;
#   3. 100 files of 1000 values with the identification (--identify) and
#      without, on those measurements and on a skewed process whose values
#      are all distinct (25.35 + a log-normal of meanlog −4, sdlog 0.4, in
#      full precision), the identification's costly case.
# ONLY=identify runs part 3 alone.
# The measurements are near 25.4 mm (standard deviation 0.01, four decimals,
# one per line, as bench/report_process.sh writes them), a seed per file;
# the limits 25.37 and 25.43. Prints hyperfine's table and a line per run,
# and keeps hyperfine's JSON in OUT (default: bench-results/).
#
#   bench/summary_process.sh [BUILD-DIR] [OUT]
#
# The machines are shared and noisy: repeated runs, and the median.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=${2:-bench-results}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# NFILES files of NVALUES values into $data/NFILES/ (gauge readings) or, with
# a third argument "skewed", into $data/skewedNFILES/ (all distinct), and
# their list beside the folder.
make_files() {
  local nfiles=$1 nvalues=$2 kind=${3:-}
  local dir="$data/$kind$1"
  mkdir -p "$dir"
  awk -v nf="$nfiles" -v n="$nvalues" -v dir="$dir" -v kind="$kind" 'BEGIN {
    pi = atan2(0, -1)
    for (f = 0; f < nf; f++) {
      srand(f + 1); name = sprintf("%s/c%05d.txt", dir, f)
      for (i = 0; i < n; i++) {
        u = rand(); v = rand(); if (u < 1e-12) u = 1e-12
        z = sqrt(-2 * log(u)) * cos(2 * pi * v)
        if (kind == "skewed") printf "%.17g\n", 25.35 + exp(-4 + 0.4 * z) > name
        else printf "%.4f\n", 25.4 + 0.01 * z > name
      }
      close(name); print name > (dir ".list")
    }
  }'
}
limits="--lsl 25.37 --usl 25.43"

identify_runs() {
  make_files 100 1000
  make_files 100 1000 skewed
  hyperfine -N --warmup 2 --runs "${RUNS:-20}" --export-json "$out/summary_identify.json" \
    --export-markdown "$out/summary_identify.md" \
    -n "summary, 100 files, gauge data" "$build/orva summary --csv $limits --files-from $data/100.list" \
    -n "summary --identify, 100 files, gauge data" \
    "$build/orva summary --csv --identify $limits --files-from $data/100.list" \
    -n "summary, 100 files, skewed data" "$build/orva summary --csv --lsl 25.36 --usl 25.5 --files-from $data/skewed100.list" \
    -n "summary --identify, 100 files, skewed data" \
    "$build/orva summary --csv --identify --lsl 25.36 --usl 25.5 --files-from $data/skewed100.list"
  # CPU time of both cores together, which a loaded machine does not inflate.
  for list in 100 skewed100; do
    for identify in "" --identify; do
      /usr/bin/time -f "summary $identify, $list: %e s wall, %U s user, %S s system" \
        "$build/orva" summary --csv $identify --lsl 25.36 --usl 25.5 --files-from "$data/$list.list" > /dev/null
    done
  done
}
if [ "${ONLY:-}" = identify ]; then
  identify_runs
  exit 0
fi

make_files 1000 1000
make_files 10000 1000

hyperfine -N --warmup 2 --runs "${RUNS:-20}" --export-json "$out/summary_process.json" \
  --export-markdown "$out/summary_process.md" \
  -n "summary, 1000 files, every core" "$build/orva summary --csv $limits --files-from $data/1000.list" \
  -n "summary, 1000 files, --jobs 1" "$build/orva summary --csv $limits --jobs 1 --files-from $data/1000.list"
hyperfine --warmup 1 --runs "${REPORT_RUNS:-3}" --export-json "$out/summary_by_report.json" \
  --export-markdown "$out/summary_by_report.md" \
  -n "orva report --capability --json once per file, 1000 files" \
  "while read -r f; do $build/orva report \"\$f\" --capability --json $limits > /dev/null; done < $data/1000.list"

# One line a command: its median and minimum, and its mean CPU time (user and
# system, every thread and child), from hyperfine's JSON.
for j in "$out/summary_process.json" "$out/summary_by_report.json"; do
  grep -oE '"command": "[^"]*"|"(median|user|system|min)": [0-9.e+-]+' "$j" |
    awk -F': ' '/"command"/ { gsub(/"/, "", $2); name = $2 } /"median"/ { median = $2 }
                /"user"/ { user = $2 } /"system"/ { sys = $2 }
                /"min"/ { printf "%s: median %.3f s, min %.3f s, CPU %.3f s (user %.3f s, system %.3f s)\n",
                          name, median, $2, user + sys, user, sys }'
done

identify_runs

# Wall time and largest resident memory, 1000 against 10000 files.
for n in 1000 10000; do
  for run in 1 2 3; do
    /usr/bin/time -f "summary, $n files: %e s, CPU %U s user + %S s system, largest resident memory %M KiB" \
      "$build/orva" summary --csv $limits --files-from "$data/$n.list" > /dev/null
  done
done
