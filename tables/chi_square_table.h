// Percentage points of the chi-square distribution: for ν degrees of freedom
// and a tail probability P, the value that chi-square exceeds with
// probability P, computed with Boost.Math (the inverse of the regularised
// incomplete gamma function), for the reference window "CHI2 Values".
#pragma once

#include <array>
#include <vector>

namespace orva {

// The tail probabilities of the table's columns, from the largest.
inline constexpr std::array<double, 10> kChi2TailProbabilities = {0.995, 0.99, 0.975, 0.95, 0.90,
                                                                 0.10,  0.05, 0.025, 0.01, 0.005};

// The degrees of freedom of the table's rows: 1 to 30, then 40 to 120 by tens.
std::vector<int> chi2Degrees();

// The value that chi-square with `degrees` degrees of freedom exceeds with
// probability `tail`.
double chi2Point(int degrees, double tail);

}  // namespace orva
