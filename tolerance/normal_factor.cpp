#include "tolerance/normal_factor.h"

#include <algorithm>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace orva {

namespace {

// The upper tail of the standard normal, 1 − Φ(x), without cancellation.
double upperTail(double x) { return 0.5 * std::erfc(x / std::numbers::sqrt2); }

double density(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2 * std::numbers::pi); }

// r with Φ(z + r) − Φ(z − r) = P, z ≥ 0: the root of the decreasing
// h(r) = Q(z + r) + Q(r − z) − (1 − P), Q the upper tail, written with the
// tails so that P near 1 keeps its digits. The centred interval holds the
// most, so r ≥ c = z_{(1+P)/2}; the interval [−c, 2z + c] ⊂ [z − r, z + r]
// for r = z + c holds more than P, so r ≤ z + c. Far from 0 one tail holds
// all that is missing and r → z + z_P, the start.
double halfWidth(double z, double coverage, double c, double zP) {
    const double missing = 1 - coverage;
    auto h = [&](double r) {
        return std::make_pair(upperTail(z + r) + upperTail(r - z) - missing, -density(z + r) - density(r - z));
    };
    const double guess = std::clamp(z + zP, c, z + c);
    std::uintmax_t iterations = 100;
    return boost::math::tools::newton_raphson_iterate(h, guess, c, z + c, 50, iterations);
}

// The integrand over t = √N·z is √(2/π)·exp(−t²/2)·Q(ν/2, ν·r²/(2k²)); beyond
// t = 13 the Gaussian factor is below 1e-36 of its peak.
constexpr double kUpperT = 13;

}  // namespace

double twoSidedConfidence(long n, double coverage, double k) {
    const boost::math::normal normal;
    const double c = boost::math::quantile(normal, (1 + coverage) / 2);
    const double zP = boost::math::quantile(normal, coverage);
    const double nu = static_cast<double>(n - 1);
    const double rootN = std::sqrt(static_cast<double>(n));
    auto integrand = [&](double t) {
        const double r = halfWidth(t / rootN, coverage, c, zP);
        return std::exp(-0.5 * t * t) * boost::math::gamma_q(nu / 2, nu * r * r / (2 * k * k));
    };
    // Twelve levels of bisection at most: the tables' factors converge in a
    // few, and a factor near 0 (a coverage far below one half), whose
    // integrand is a spike at t = 0, stops there instead of running on.
    const double integral =
        boost::math::quadrature::gauss_kronrod<double, 31>::integrate(integrand, 0.0, kUpperT, 12, 1e-14);
    return std::sqrt(2 / std::numbers::pi) * integral;
}

double twoSidedToleranceFactor(long n, double coverage, double confidence) {
    const double c = boost::math::quantile(boost::math::normal(), (1 + coverage) / 2);
    auto gap = [&](double k) { return twoSidedConfidence(n, coverage, k) - confidence; };
    boost::math::tools::eps_tolerance<double> tolerance(48);
    std::uintmax_t iterations = 200;
    // C(k) rises from 0 to 1 with k; the search starts at the factor of a
    // known population, z_{(1+P)/2}, and widens its bracket by halves.
    const auto [low, high] =
        boost::math::tools::bracket_and_solve_root(gap, c, 1.5, true, tolerance, iterations);
    return (low + high) / 2;
}

double oneSidedToleranceFactor(long n, double coverage, double confidence) {
    const double rootN = std::sqrt(static_cast<double>(n));
    const double delta = boost::math::quantile(boost::math::normal(), coverage) * rootN;
    const boost::math::non_central_t t(static_cast<double>(n - 1), delta);
    return boost::math::quantile(t, confidence) / rootN;
}

}  // namespace orva
