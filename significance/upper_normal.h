// 1 − Φ(z), by erfc so that the far upper tail keeps its digits.
#pragma once

#include <cmath>
#include <numbers>

namespace orva {

inline double upperNormal(double z) { return 0.5 * std::erfc(z / std::numbers::sqrt2); }

// The two-sided p of a standard normal deviate: 2·(1 − Φ(|z|)).
inline double twoSidedNormal(double z) { return std::erfc(std::abs(z) / std::numbers::sqrt2); }

}  // namespace orva
