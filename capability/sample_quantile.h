// Sample quantiles of values sorted ascending, by the definitions of
// Hyndman, R.J. and Fan, Y. (1996), "Sample quantiles in statistical
// packages", The American Statistician 50(4), 361–365. Each puts the quantile
// at probability P at a position h (counting from 1) among the N sorted
// values and interpolates linearly between the two values around it; none
// when h falls before the first value or after the last: a quantile is never
// invented beyond the data.
#pragma once

#include <optional>
#include <span>

namespace orva {

// The value at position h, x(⌊h⌋) + (h − ⌊h⌋)·(x(⌊h⌋+1) − x(⌊h⌋)); none
// outside 1 ≤ h ≤ N.
std::optional<double> valueAtPosition(std::span<const double> sorted, double position);

// Definition 5 (Hazen's rule): h = N·P + ½.
std::optional<double> sampleQuantile(std::span<const double> sorted, double probability);

// Definition 6: h = (N + 1)·P, the position of the P-quantile's expected
// share of the population below the order statistic (the definition the
// usual quality tools take for percentiles; R's default is definition 7).
std::optional<double> sampleQuantileType6(std::span<const double> sorted, double probability);

}  // namespace orva
