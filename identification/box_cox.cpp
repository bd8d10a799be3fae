#include "identification/box_cox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "identification/profile_search.h"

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

// l = ln(x/g) of the distinct values, with their counts.
struct LogValues {
    std::vector<double> l;
    std::span<const double> count;
    double n = 0;
    double jacobian = 0;  // Σ count·l, 0 up to rounding
    double g = 1;
};

LogValues logValues(const WeightedSample& s) {
    LogValues v;
    v.count = s.count;
    v.n = s.n;
    // ln(x/x̄) with its digits, then l = ln(x/g) = ln(x/x̄) − their mean.
    const double mean = weightedMean(s);
    v.l.resize(s.size());
    double logSum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double delta = (s.value[i] - mean) / mean;
        v.l[i] = delta > -0.5 ? std::log1p(delta) : std::log(s.value[i] / mean);
        logSum += s.count[i] * v.l[i];
    }
    const double logMean = logSum / s.n;
    for (std::size_t i = 0; i < s.size(); ++i) {
        v.l[i] -= logMean;
        v.jacobian += s.count[i] * v.l[i];
    }
    v.g = mean * std::exp(logMean);
    return v;
}

Profile profileAt(const LogValues& v, double lambda) {
    double sum = 0;
    for (std::size_t i = 0; i < v.l.size(); ++i)
        sum += v.count[i] * (lambda == 0 ? v.l[i] : std::expm1(lambda * v.l[i]) / lambda);
    const double mean = sum / v.n;
    double squares = 0, cross = 0;
    for (std::size_t i = 0; i < v.l.size(); ++i) {
        const double l = v.l[i];
        const double t = (lambda == 0 ? l : std::expm1(lambda * l) / lambda) - mean;
        squares += v.count[i] * t * t;
        cross += v.count[i] * t * l * l * q(lambda * l);
    }
    Profile p;
    p.mean = mean;
    p.variance = squares / v.n;
    p.loglik = -0.5 * v.n * std::log(p.variance);
    p.slope = -cross / p.variance;
    if (!std::isfinite(p.loglik) || !std::isfinite(p.slope)) {
        p.loglik = -std::numeric_limits<double>::infinity();
        p.slope = std::numeric_limits<double>::quiet_NaN();
    }
    return p;
}

// λ over [−5, 5]: the best of the slope's turns on the grid, or the better end.
double searchLambda(const LogValues& v) {
    double bestLambda = kBoxCoxLowest;
    Profile best = profileAt(v, kBoxCoxLowest);
    Profile previous = best;
    const Profile highest = profileAt(v, kBoxCoxHighest);
    if (highest.loglik > best.loglik) {
        best = highest;
        bestLambda = kBoxCoxHighest;
    }
    for (double lambda = kBoxCoxLowest + 1; lambda <= kBoxCoxHighest; lambda += 1) {
        const Profile here = lambda == kBoxCoxHighest ? highest : profileAt(v, lambda);
        if (previous.slope > 0 && here.slope < 0) {
            const double root = rootBetween([&](double l) { return profileAt(v, l).slope; }, lambda - 1, lambda,
                                            previous.slope, here.slope);
            const Profile atRoot = profileAt(v, root);
            if (atRoot.loglik > best.loglik) {
                best = atRoot;
                bestLambda = root;
            }
        }
        previous = here;
    }
    return bestLambda;
}

// The root of the whole sample's slope near the thinned sample's λ; the whole
// search again where the slope does not turn near it.
double finishLambda(const LogValues& v, double guess) {
    const auto slope = [&](double l) { return profileAt(v, l).slope; };
    for (double half = 0.01; half < 2; half *= 2) {
        const double low = std::max(kBoxCoxLowest, guess - half), high = std::min(kBoxCoxHighest, guess + half);
        const double a = slope(low), b = slope(high);
        if (a > 0 && b < 0) return rootBetween(slope, low, high, a, b);
        // A maximum at an end of the range stays there while the slope points out of it.
        if (guess == kBoxCoxLowest && a < 0) return kBoxCoxLowest;
        if (guess == kBoxCoxHighest && b > 0) return kBoxCoxHighest;
    }
    return searchLambda(v);
}

}  // namespace

double roundBoxCoxLambda(double lambda) { return std::round(2 * lambda) / 2; }

BoxCoxFit fitBoxCox(const WeightedSample& sample) {
    const LogValues v = logValues(sample);
    const WeightedSample scan = thinned(sample);
    const double lambda = scan.size() == sample.size() ? searchLambda(v) : finishLambda(v, searchLambda(logValues(scan)));
    const Profile best = profileAt(v, lambda);

    BoxCoxFit r;
    DistributionFit& d = r.distribution;
    d.distribution = Distribution::BoxCox;
    d.form = DistributionForm::BoxCox;
    d.lambda = lambda;
    d.reference = v.g;
    d.location = best.mean;
    d.scale = std::sqrt(best.variance);
    r.lambdaRounded = roundBoxCoxLambda(lambda);
    // Σ ln f(x_i) = −(N/2)·(1 + ln 2π) − N·ln σ̂_u + (λ − 1)·Σ ln u_i − N·ln g.
    const double nd = sample.n;
    r.logLikelihood = -0.5 * nd * (1 + std::log(2 * std::numbers::pi)) - nd * std::log(d.scale) +
                      (lambda - 1) * v.jacobian - nd * std::log(v.g);
    return r;
}

}  // namespace orva
