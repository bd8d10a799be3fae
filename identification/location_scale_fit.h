// Maximum likelihood of a location and a scale for the four standard forms
// (normal, logistic, smallest and largest extreme value), the step under the
// normal, logistic, extreme-value, log-normal, log-logistic and Weibull fits
// and under their three-parameter forms for each threshold tried.
//
// The normal has the closed form: the mean and the standard deviation with
// divisor N. The others are solved by Newton's method in a = μ/σ, b = 1/σ
// (z = b·y − a), where the log-likelihood
//   ℓ(a, b) = Σ ln f0(b·y_i − a) + N·ln b
// is strictly concave for the log-concave f0 of all four forms (Burridge, J.
// (1981), "A note on maximum likelihood estimation for regression models using
// grouped data", JRSS B 43, 41–45; Pratt, J.W. (1981), "Concavity of the log
// likelihood", JASA 76, 103–106): its only stationary point is the maximum,
// and Newton's steps, halved while they would lower ℓ, reach it from any start
// and converge quadratically near it, to the last digits of double precision.
// The values are centred and scaled by their mean and standard deviation
// first, so that a and b are of order 1 whatever the unit.
#pragma once

#include <optional>
#include <span>

#include "identification/distribution.h"

namespace orva {

// A point in the coordinates of the iteration: z = b·t − a with t the
// values centred on their mean and divided by their standard deviation.
struct LocationScaleStart {
    double a = 0;
    double b = 1;
};

struct LocationScaleEstimate {
    double location = 0;       // μ
    double scale = 1;          // σ
    double logLikelihood = 0;  // Σ ln f0(z_i) − N·ln σ
    double weightedScore = 0;  // Σ w_i·ψ1(z_i), when weights were given
    LocationScaleStart standardised;  // (a, b) at the estimate
    bool converged = true;
};

// The fit to the values y with their counts (n = Σ counts, y not all
// equal). A start near the answer (the standardised estimate of a
// neighbouring threshold, whose values have nearly the same shape) saves
// steps; without one, or where ℓ is not finite at it, the moments give it.
// `weights`, when not empty, has one weight per value for weightedScore
// (each term also times its count): the three-parameter fits need
// Σ ψ1(z_i)/(x_i − τ) for the slope of their profile likelihood.
LocationScaleEstimate fitLocationScale(StandardForm f, std::span<const double> y, std::span<const double> counts,
                                       std::optional<LocationScaleStart> start = std::nullopt,
                                       std::span<const double> weights = {});

}  // namespace orva
