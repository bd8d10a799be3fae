#!/usr/bin/env bash
# The figures of the program as a whole, for one build or for several side by
# side (the program before and after a change, each built into a folder of
# its own, `cmake --preset release` with -B):
#  - the instructions of `orva report FILE --json` on 100000 measurements
#    (bench/measurements.awk), by callgrind: the same count on every run,
#    whatever the machine's load;
#  - the wall time of the same process, by hyperfine (-N, 10 warm-up runs),
#    in two rounds with the builds in opposite orders, median and minimum of
#    both rounds together;
#  - beside them, for each build that has it, the bare reader
#    (bench/bare_reader_main.cpp: the same file read and parsed, nothing
#    else), its instructions and its wall time in the same rounds, and the
#    report's cost as a multiple of it;
#  - the window's start to its first paint, without a file and with the
#    same 100000 values: its instructions (callgrind, the program's own
#    process), and its wall time (bench/window_first_paint.sh, its own file
#    of 100000 values) in two rounds as above.
# Prints a line per figure and build; keeps hyperfine's JSON in OUT (default:
# bench-results/whole_program/).
#
#   bench/whole_program.sh BUILD-DIR [BUILD-DIR...]
#   RUNS=100 PAINT_RUNS=40 OUT=bench-results/whole_program bench/whole_program.sh build-before build
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 BUILD-DIR [BUILD-DIR...]" >&2; exit 2; }
builds=()
for b in "$@"; do builds+=("$(realpath "$b")"); done
out=$(realpath -m "${OUT:-bench-results/whole_program}")
runs=${RUNS:-100}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
awk -v n=100000 -f bench/measurements.awk > "$data/m100000.txt"

# The median and minimum, in ms, of every run of each command named $1 in
# the hyperfine JSON files given after it.
summary() {
  local name=$1; shift
  awk -v name="$name" '
    /"command":/ { this = $0; sub(/.*"command": "/, "", this); sub(/".*/, "", this) }
    /"times": \[/ { inside = (this == name); next }
    inside && /\]/ { inside = 0 }
    inside { gsub(/[ ,]/, ""); if ($0 != "") t[n++] = $0 * 1000 }
    END {
      if (n == 0) { print "no runs"; exit }
      for (i = 1; i < n; i++) for (j = i; j > 0 && t[j - 1] > t[j]; j--) { x = t[j]; t[j] = t[j - 1]; t[j - 1] = x }
      median = n % 2 ? t[int(n / 2)] : (t[n / 2 - 1] + t[n / 2]) / 2
      printf "median %.2f ms, min %.2f ms (%d runs)\n", median, t[0], n
    }' "$@"
}

echo "== instructions of orva report (100000 values) --json, callgrind"
declare -A reportCount
for b in "${builds[@]}"; do
  count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$b/orva" report "$data/m100000.txt" --json \
            2>&1 >/dev/null | grep -oE 'Collected : [0-9]+' | grep -oE '[0-9]+')
  reportCount[$b]=$count
  echo "$b: $count"
done

echo "== instructions of the bare reader of the same file, callgrind"
readers=()
for b in "${builds[@]}"; do
  [ -x "$b/bench/orva_bare_reader" ] || continue
  readers+=("$b")
  count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$b/bench/orva_bare_reader" "$data/m100000.txt" \
            2>&1 >/dev/null | grep -oE 'Collected : [0-9]+' | grep -oE '[0-9]+')
  echo "$b: $count (the report: $(awk -v r="${reportCount[$b]}" -v c="$count" 'BEGIN { printf "%.2f", r / c }') times)"
done

echo "== wall time of orva report (100000 values) --json, hyperfine"
reversed=()
for ((k = ${#builds[@]} - 1; k >= 0; k--)); do reversed+=("${builds[k]}"); done
round=0
for order in forward reverse; do
  round=$((round + 1))
  if [ "$order" = forward ]; then list=("${builds[@]}"); else list=("${reversed[@]}"); fi
  commands=()
  for b in "${list[@]}"; do commands+=(-n "$b" "$b/orva report $data/m100000.txt --json"); done
  for b in "${readers[@]}"; do commands+=(-n "$b bare reader" "$b/bench/orva_bare_reader $data/m100000.txt"); done
  hyperfine -N --warmup 10 --runs "$runs" --export-json "$out/report_round$round.json" "${commands[@]}" > /dev/null
done
for b in "${builds[@]}"; do echo "$b: $(summary "$b" "$out"/report_round*.json)"; done
for b in "${readers[@]}"; do echo "$b bare reader: $(summary "$b bare reader" "$out"/report_round*.json)"; done

echo "== instructions of the window's start to its first paint, callgrind under Xvfb"
for b in "${builds[@]}"; do
  for file in "" "$data/m100000.txt"; do
    # Qt starts a helper process (dbus-launch, without a session bus), whose
    # count valgrind prints too: the largest is the window's.
    # shellcheck disable=SC2086
    count=$(xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" env QT_QPA_PLATFORM=xcb \
              valgrind --tool=callgrind --callgrind-out-file=/dev/null "$b/bench/orva_first_paint" $file 2>&1 |
              grep -oE 'Collected : [0-9]+' | grep -oE '[0-9]+' | sort -n | tail -1)
    if [ -n "$file" ]; then what="100000 values"; else what="no file"; fi
    echo "$b, $what: $count"
  done
done

echo "== the window's start to its first paint, hyperfine under Xvfb"
round=0
for order in forward reverse; do
  round=$((round + 1))
  if [ "$order" = forward ]; then list=("${builds[@]}"); else list=("${reversed[@]}"); fi
  for b in "${list[@]}"; do
    tag=$(echo "$b" | tr '/' '_')
    # A round in which a run ends with a signal (seen on a machine shared by
    # several builds and virtual X servers) is taken again, twice at most.
    for attempt in 1 2 3; do
      RUNS=${PAINT_RUNS:-40} bench/window_first_paint.sh "$b" "$out/paint_${tag}_round$round" > /dev/null && break
      [ "$attempt" -lt 3 ] || { echo "the window did not start under Xvfb: $b" >&2; exit 1; }
    done
  done
done
for b in "${builds[@]}"; do
  tag=$(echo "$b" | tr '/' '_')
  for what in "no file" "100000 values"; do
    echo "$b, $what: $(summary "$what" "$out/paint_${tag}"_round*/window_first_paint.json)"
  done
done
