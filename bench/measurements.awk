# n measurements near 25.4 mm, standard deviation 0.01, four decimals, one a
# line, from a fixed seed (as bench/bench_data.h writes them):
#   awk -v n=100000 -f bench/measurements.awk > m100000.txt
BEGIN {
  srand(2); pi = atan2(0, -1)
  for (i = 0; i < n; i++) {
    u = rand(); v = rand(); if (u < 1e-12) u = 1e-12
    printf "%.4f\n", 25.4 + 0.01 * sqrt(-2 * log(u)) * cos(2 * pi * v)
  }
}
