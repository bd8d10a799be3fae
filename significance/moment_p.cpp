// D'Agostino's (1970) transformation of √b1 and Anscombe and Glynn's (1983)
// of b2, each to a standard normal deviate, in the notation of D'Agostino,
// Belanger and D'Agostino (1990), p. 318.
#include <cmath>

#include "significance/panel_p_values.h"
#include "significance/upper_normal.h"

namespace orva {

namespace {

// The record of a test that covers n from `smallest` on, with why it has no
// p when n is too small or the statistic is not a number.
PValue admitted(double statistic, long n, long smallest) {
    PValue r{std::nullopt, PMissing::None, smallest, 0};
    if (n < smallest) r.missing = PMissing::SampleSize;
    else if (!std::isfinite(statistic)) r.missing = PMissing::NotFinite;
    return r;
}

}  // namespace

PValue skewnessP(double gamma1, long n) {
    PValue r = admitted(gamma1, n, kSkewnessSmallestN);
    if (r.missing != PMissing::None) return r;
    const double m = static_cast<double>(n);
    const double y = gamma1 * std::sqrt((m + 1) * (m + 3) / (6 * (m - 2)));
    const double beta2 = 3 * (m * m + 27 * m - 70) * (m + 1) * (m + 3) / ((m - 2) * (m + 5) * (m + 7) * (m + 9));
    const double w2 = -1 + std::sqrt(2 * (beta2 - 1));
    const double delta = 1 / std::sqrt(std::log(std::sqrt(w2)));
    const double alpha = std::sqrt(2 / (w2 - 1));
    // δ·ln(y/α + √((y/α)² + 1)) = δ·asinh(y/α).
    const double z = delta * std::asinh(y / alpha);
    r.p = twoSidedNormal(z);
    return r;
}

PValue kurtosisP(double gamma2, long n) {
    PValue r = admitted(gamma2, n, kKurtosisSmallestN);
    if (r.missing != PMissing::None) return r;
    const double m = static_cast<double>(n);
    const double b2 = gamma2 + 3;
    const double mean = 3 * (m - 1) / (m + 1);
    const double variance = 24 * m * (m - 2) * (m - 3) / ((m + 1) * (m + 1) * (m + 3) * (m + 5));
    const double x = (b2 - mean) / std::sqrt(variance);
    // The third standardised moment of b2.
    const double rootBeta1 = 6 * (m * m - 5 * m + 2) / ((m + 7) * (m + 9)) *
                             std::sqrt(6 * (m + 3) * (m + 5) / (m * (m - 2) * (m - 3)));
    const double a = 6 + 8 / rootBeta1 * (2 / rootBeta1 + std::sqrt(1 + 4 / (rootBeta1 * rootBeta1)));
    // The cube root keeps its sign: a b2 far below its mean gives a negative ratio.
    const double ratio = (1 - 2 / a) / (1 + x * std::sqrt(2 / (a - 4)));
    const double z = ((1 - 2 / (9 * a)) - std::cbrt(ratio)) / std::sqrt(2 / (9 * a));
    r.p = twoSidedNormal(z);
    return r;
}

}  // namespace orva
