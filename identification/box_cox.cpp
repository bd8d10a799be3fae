#include "identification/box_cox.h"

#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace orva {

namespace {

// q(a) = Σ_{k≥2} (k − 1)·a^(k−2)/k!: below |a| = ½ by the series to k = 17,
// whose next term is under 1e-17 of the sum.
double q(double a) {
    if (std::abs(a) >= 0.5) return (a * std::exp(a) - std::expm1(a)) / (a * a);
    double sum = 0, power = 1, factorial = 2;  // a^(k−2), k!
    for (int k = 2; k <= 17; ++k) {
        sum += (k - 1) * power / factorial;
        power *= a;
        factorial *= k + 1;
    }
    return sum;
}

struct Profile {
    double loglik = 0;  // −(N/2)·ln σ̂²_u
    double slope = 0;   // dℓ/dλ
    double mean = 0;    // T̄
    double variance = 0;
};

Profile profileAt(std::span<const double> logU, double lambda) {
    const double n = static_cast<double>(logU.size());
    double sum = 0;
    for (const double l : logU) sum += lambda == 0 ? l : std::expm1(lambda * l) / lambda;
    const double mean = sum / n;
    double squares = 0, cross = 0;
    for (const double l : logU) {
        const double t = (lambda == 0 ? l : std::expm1(lambda * l) / lambda) - mean;
        squares += t * t;
        cross += t * l * l * q(lambda * l);
    }
    Profile p;
    p.mean = mean;
    p.variance = squares / n;
    p.loglik = -0.5 * n * std::log(p.variance);
    p.slope = -cross / p.variance;
    if (!std::isfinite(p.loglik) || !std::isfinite(p.slope)) {
        p.loglik = -std::numeric_limits<double>::infinity();
        p.slope = std::numeric_limits<double>::quiet_NaN();
    }
    return p;
}

}  // namespace

double roundBoxCoxLambda(double lambda) { return std::round(2 * lambda) / 2; }

BoxCoxFit fitBoxCox(std::span<const double> sorted) {
    const std::size_t n = sorted.size();
    const double nd = static_cast<double>(n);
    // ln(x/x̄) with its digits, then l = ln(x/g) = ln(x/x̄) − mean of those.
    double sum = 0;
    for (const double x : sorted) sum += x;
    const double mean = sum / nd;
    std::vector<double> logU(n);
    double logSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double delta = (sorted[i] - mean) / mean;
        logU[i] = delta > -0.5 ? std::log1p(delta) : std::log(sorted[i] / mean);
        logSum += logU[i];
    }
    const double logMean = logSum / nd;
    double jacobian = 0;  // Σ ln u_i, 0 up to rounding
    for (double& l : logU) {
        l -= logMean;
        jacobian += l;
    }
    const double g = mean * std::exp(logMean);

    // The best of the slope's turns on the grid, or the better end.
    double bestLambda = kBoxCoxLowest;
    Profile best = profileAt(logU, kBoxCoxLowest);
    Profile previous = best;
    const Profile highest = profileAt(logU, kBoxCoxHighest);
    if (highest.loglik > best.loglik) {
        best = highest;
        bestLambda = kBoxCoxHighest;
    }
    for (double lambda = kBoxCoxLowest + 1; lambda <= kBoxCoxHighest; lambda += 1) {
        const Profile here = lambda == kBoxCoxHighest ? highest : profileAt(logU, lambda);
        if (previous.slope > 0 && here.slope < 0) {
            auto slope = [&](double l) { return profileAt(logU, l).slope; };
            std::uintmax_t iterations = 100;
            const auto bracket = boost::math::tools::toms748_solve(slope, lambda - 1, lambda, previous.slope, here.slope,
                                                                   boost::math::tools::eps_tolerance<double>(),
                                                                   iterations);
            const double root = 0.5 * (bracket.first + bracket.second);
            const Profile atRoot = profileAt(logU, root);
            if (atRoot.loglik > best.loglik) {
                best = atRoot;
                bestLambda = root;
            }
        }
        previous = here;
    }

    BoxCoxFit r;
    FittedDistribution& d = r.distribution;
    d.distribution = Distribution::BoxCox;
    d.form = DistributionForm::BoxCox;
    d.lambda = bestLambda;
    d.reference = g;
    d.location = best.mean;
    d.scale = std::sqrt(best.variance);
    r.lambdaRounded = roundBoxCoxLambda(bestLambda);
    // Σ ln f(x_i) = −(N/2)·(1 + ln 2π) − N·ln σ̂_u + (λ − 1)·Σ ln u_i − N·ln g.
    r.logLikelihood = -0.5 * nd * (1 + std::log(2 * std::numbers::pi)) - nd * std::log(d.scale) +
                      (bestLambda - 1) * jacobian - nd * std::log(g);
    return r;
}

}  // namespace orva
