// Empirical percentage points of a simulated statistic, with their standard
// errors, for the offline simulations of tools/.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace orva::tools {

// The value at a fractional rank of the sorted values (counting from 0), by
// linear interpolation between the two order statistics around it; `values`
// is reordered.
inline double orderStatistic(std::vector<double>& values, double rank) {
    rank = std::clamp(rank, 0.0, static_cast<double>(values.size() - 1));
    const std::size_t lo = static_cast<std::size_t>(std::floor(rank));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(lo), values.end());
    const double a = values[lo];
    if (lo + 1 >= values.size()) return a;
    const double b = *std::min_element(values.begin() + static_cast<long>(lo) + 1, values.end());
    return a + (rank - static_cast<double>(lo)) * (b - a);
}

// The empirical P point, at rank P·(M − 1), and its standard error: half the
// distance between the order
// statistics one binomial standard deviation, √(M·P·(1-P)), below and above
// its rank (the distribution-free interval of the quantile).
inline std::pair<double, double> percentagePoint(std::vector<double>& values, double p) {
    const double m = static_cast<double>(values.size());
    const double rank = p * (m - 1);
    const double spread = std::sqrt(m * p * (1 - p));
    const double below = orderStatistic(values, rank - spread);
    const double above = orderStatistic(values, rank + spread);
    return {orderStatistic(values, rank), (above - below) / 2};
}

}  // namespace orva::tools
