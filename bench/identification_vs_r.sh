#!/bin/sh
# ORVA's distribution identification against R's fitdistrplus::fitdist on
# the same data, in one run: data files of 1000 and 100000 values of a skewed
# process (25.35 plus a log-normal of meanlog −4 and sdlog 0.4, every value
# distinct, 17 digits), fitted by R (bench/identification_fitdist.R: the six
# distributions fitdist has) and by ORVA (BM_IdentifyFile: all eighteen fits
# with A², p, likelihood-ratio tests and ranking; BM_IdentifyFileFitdistSubset:
# the same six rows, each with its A² and p).
# Needs R with fitdistrplus (Debian: r-base-core r-cran-fitdistrplus), which
# the build and the tests do not.
#   bench/identification_vs_r.sh [BUILD_DIR]
set -eu
build=${1:-build}
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for n in 1000 100000; do
    file="$dir/skewed_$n.txt"
    Rscript -e "set.seed(21); x <- 25.35 + rlnorm($n, -4, 0.4); writeLines(sprintf('%.17g', x), '$file')"
    Rscript "$here/identification_fitdist.R" "$file"
    ORVA_BENCH_FILE="$file" "$build/bench/orva_bench" --benchmark_filter='IdentifyFile' \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|Benchmark'
done
