// Royston's (1992, 1995) transformation of W to a standard normal deviate;
// the constants are those of Algorithm AS R94.
#include <cmath>
#include <numbers>

#include "significance/panel_p_values.h"
#include "significance/upper_normal.h"

namespace orva {

namespace {

// c[0] + c[1]·x + c[2]·x² + …
template <std::size_t N>
double polynomial(const double (&c)[N], double x) {
    double v = 0;
    for (std::size_t i = N; i-- > 0;) v = v * x + c[i];
    return v;
}

// 4 ≤ n ≤ 11: γ, μ and ln σ as polynomials in n.
constexpr double kGamma[] = {-2.273, 0.459};
constexpr double kMeanSmall[] = {0.5440, -0.39978, 0.025054, -6.714e-4};
constexpr double kLogSdSmall[] = {1.3822, -0.77857, 0.062767, -0.0020322};
// n ≥ 12: μ and ln σ as polynomials in ln n.
constexpr double kMeanLarge[] = {-1.5861, -0.31082, -0.083751, 0.0038915};
constexpr double kLogSdLarge[] = {-0.4803, -0.082676, 0.0030302};

}  // namespace

PValue shapiroWilkP(double w, long n) {
    PValue r{std::nullopt, PMissing::None, kShapiroWilkSmallestN, kShapiroWilkLargestN};
    if (n < kShapiroWilkSmallestN || n > kShapiroWilkLargestN) {
        r.missing = PMissing::SampleSize;
        return r;
    }
    if (!std::isfinite(w) || w < 0) {
        r.missing = PMissing::NotFinite;
        return r;
    }
    // A W a hair above 1 (rounding of the sums) is a perfect fit.
    if (w >= 1) {
        r.p = 1;
        return r;
    }
    if (n == 3) {
        // The exact distribution for three values (Shapiro and Wilk 1965).
        r.p = std::max(0.0, 6 / std::numbers::pi * (std::asin(std::sqrt(w)) - std::numbers::pi / 3));
        return r;
    }
    const double an = static_cast<double>(n);
    double y = std::log1p(-w);
    double mean = 0, sd = 0;
    if (n <= 11) {
        const double gamma = polynomial(kGamma, an);
        // Beyond the transformation's pole: a W so small that p is 0 to
        // every digit.
        if (y >= gamma) {
            r.p = 0;
            return r;
        }
        y = -std::log(gamma - y);
        mean = polynomial(kMeanSmall, an);
        sd = std::exp(polynomial(kLogSdSmall, an));
    } else {
        const double ln = std::log(an);
        mean = polynomial(kMeanLarge, ln);
        sd = std::exp(polynomial(kLogSdLarge, ln));
    }
    r.p = upperNormal((y - mean) / sd);
    return r;
}

}  // namespace orva
