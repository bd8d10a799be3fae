#include "control/constants.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include "core/fault.h"

namespace orva {

namespace {

using boost::math::quadrature::gauss_kronrod;

constexpr double kTolerance = 1e-10;
constexpr unsigned kMaxDepth = 8;

// Φ(−x), the upper tail, by erfc so that it keeps its digits far out.
double upperTail(double x) { return 0.5 * std::erfc(x / std::numbers::sqrt2); }

double density(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2 * std::numbers::pi); }

// ln(Φ(b) − Φ(a)) for a ≤ b: from the two tails outside [a, b] when they are
// small, so that a share near 1 raised to a high power keeps its digits.
double logBetween(double a, double b) {
    const double outside = upperTail(-a) + upperTail(b);
    if (outside < 0.5) return std::log1p(-outside);
    const double inside = a > 0 ? upperTail(a) - upperTail(b) : upperTail(-b) - upperTail(-a);
    return inside > 0 ? std::log(inside) : -INFINITY;
}

double d2ByQuadrature(long n) {
    const double m = static_cast<double>(n);
    // The integrand is even: twice the integral over x ≥ 0, where
    // 1 − Φ(x)ⁿ = −expm1(n·log1p(−Φ(−x))) keeps its digits as it nears 0.
    auto f = [m](double x) {
        const double q = upperTail(x);
        return -std::expm1(m * std::log1p(-q)) - std::exp(m * std::log(q));
    };
    // Beyond x = 40 the integrand is below n·Φ(−40), far under a double's
    // last digit of d2 for any n a subgroup can have.
    return 2 * gauss_kronrod<double, 31>::integrate(f, 0.0, 40.0, kMaxDepth, kTolerance);
}

// The variance of the range of n standard normal values around its mean d2.
double rangeVariance(long n, double mean) {
    const double m = static_cast<double>(n);
    auto rangeDensity = [m](double w) {
        // φ(x)·φ(x + w) is symmetric about x = −w/2, and so is the whole
        // integrand: twice the half from −w/2, over seven units (the product
        // of the densities falls as exp(−(x + w/2)²)).
        auto inner = [m, w](double x) {
            return density(x) * density(x + w) * std::exp((m - 2) * logBetween(x, x + w));
        };
        const double centre = -w / 2;
        return 2 * m * (m - 1) * gauss_kronrod<double, 31>::integrate(inner, centre, centre + 7, kMaxDepth, kTolerance);
    };
    auto f = [&](double w) {
        const double dev = w - mean;
        return dev * dev * rangeDensity(w);
    };
    return gauss_kronrod<double, 31>::integrate(f, std::max(0.0, mean - 12), mean + 12, kMaxDepth, kTolerance);
}

struct RangeConstants {
    double d2 = 0;
    double d3 = 0;
};

RangeConstants rangeConstants(long n) {
    if (n < 2) raise(FaultKind::InvalidOperation, "d2, d3");
    static std::mutex guard;
    static std::map<long, RangeConstants> known;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (const auto it = known.find(n); it != known.end()) return it->second;
    }
    RangeConstants c;
    if (n == 2) {
        c.d2 = 2 / std::sqrt(std::numbers::pi);
        c.d3 = std::sqrt(2 - 4 / std::numbers::pi);
    } else {
        c.d2 = d2ByQuadrature(n);
        c.d3 = std::sqrt(rangeVariance(n, c.d2));
    }
    const std::lock_guard<std::mutex> lock(guard);
    known.emplace(n, c);
    return c;
}

}  // namespace

double d2(long n) { return rangeConstants(n).d2; }

double d3(long n) { return rangeConstants(n).d3; }

double c4(long n) {
    if (n < 2) raise(FaultKind::InvalidOperation, "c4");
    const double m = static_cast<double>(n);
    // Γ(n/2)/Γ((n − 1)/2) = 1/tgamma_delta_ratio((n − 1)/2, 1/2), exact in
    // ratio for any n where Γ itself would overflow.
    return std::sqrt(2 / (m - 1)) / boost::math::tgamma_delta_ratio((m - 1) / 2, 0.5);
}

}  // namespace orva
