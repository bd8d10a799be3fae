/*
 * Computes the Anderson–Darling A² of a fit from a sample collapsed to distinct values with
 * counts, and turns it into a p by family. The normal, log-normal and exponential families get a p
 * from a formula. The extreme-value and logistic families get a range bracketing p from a table of
 * critical points. Every other family gets neither.
 */
#include "identification/goodness_of_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "capability/anderson_darling.h"

namespace orva {

namespace {

template <std::size_t K>
PRange rangeFromTable(const std::array<double, K>& alpha, const std::array<double, K>& points, double modified) {
    // The tables run from α = 0.25 downwards, so a value below the first point gives the range
    // [0.25, 1]. With the extreme-value table, A* = 0.7 is past 0.637 and below 0.757, so k = 2
    // gives [0.05, 0.10].
    if (modified < points[0]) return {alpha[0], 1};
    for (std::size_t k = 1; k < K; ++k)
        if (modified < points[k]) return {alpha[k], alpha[k - 1]};
    // Past the last point, p lies below the smallest tabulated α.
    return {0, alpha[K - 1]};
}

constexpr std::array<double, 5> kExtremeValueAlpha = {0.25, 0.10, 0.05, 0.025, 0.01};
constexpr std::array<double, 5> kExtremeValuePoints = {0.474, 0.637, 0.757, 0.877, 1.038};
constexpr std::array<double, 6> kLogisticAlpha = {0.25, 0.10, 0.05, 0.025, 0.01, 0.005};
constexpr std::array<double, 6> kLogisticPoints = {0.426, 0.563, 0.660, 0.769, 0.906, 1.010};

}  // namespace

double andersonDarlingStatistic(const DistributionFit& d, const WeightedSample& sample) {
    const double n = sample.n;
    double sum = 0, before = 0;
    for (std::size_t k = 0; k < sample.size(); ++k) {
        const double c = sample.count[k];
        const double x = sample.value[k];
        // before counts the values below this distinct value. With N = 3 and a single smallest
        // value (before 0, c 1), ln F gets weight 1 and ln(1 − F) gets weight 5, as in the (2i −
        // 1) sum where x(1) pairs with i = N.
        sum += c * (2 * before + c) * logCdf(d, x) + c * (2 * n - 2 * before - c) * logUpperTail(d, x);
        before += c;
    }
    return -n - sum / n;
}

double exponentialAndersonDarlingP(double a) {
    if (a < 0.26) return 1 - std::exp(-12.2204 + 67.459 * a - 110.3 * a * a);
    if (a < 0.51) return 1 - std::exp(-6.1327 + 20.218 * a - 18.663 * a * a);
    if (a < 0.95) return std::exp(0.9209 - 3.353 * a + 0.300 * a * a);
    a = std::min(a, 10.0);
    return std::exp(0.731 - 3.009 * a + 0.15 * a * a);
}

AndersonDarlingP andersonDarlingPFor(Distribution d, double a2, long n) {
    const double nd = static_cast<double>(n);
    AndersonDarlingP r;
    switch (d) {
        case Distribution::Normal:
        case Distribution::Lognormal: r.p = andersonDarlingP(andersonDarlingAdjusted(a2, n)); break;
        case Distribution::Exponential: r.p = exponentialAndersonDarlingP(a2 * (1 + 0.6 / nd)); break;
        case Distribution::Weibull:
        case Distribution::SmallestExtremeValue:
        case Distribution::LargestExtremeValue:
            r.range = rangeFromTable(kExtremeValueAlpha, kExtremeValuePoints, a2 * (1 + 0.2 / std::sqrt(nd)));
            break;
        case Distribution::Logistic:
        case Distribution::Loglogistic:
            r.range = rangeFromTable(kLogisticAlpha, kLogisticPoints, a2 * (1 + 0.25 / nd));
            break;
        // Any other family leaves both p and range empty.
        default: break;
    }
    return r;
}

}  // namespace orva
