// The Box–Cox transformation to normality (Box, G.E.P. and Cox, D.R. (1964),
// "An analysis of transformations", JRSS B 26, 211–252): λ by maximum
// likelihood over [−5, 5], from the profile log-likelihood with the Jacobian
// of the transformation,
//   ℓ(λ) = −(N/2)·ln σ̂²(λ) + (λ − 1)·Σ ln x_i + constant,
// σ̂²(λ) the variance (divisor N) of the transformed values. The values are
// divided by their geometric mean g first, which moves ℓ by a constant only
// (Σ ln(x_i/g) = 0), so that
//   ℓ(λ) = −(N/2)·ln σ̂²_u(λ),  u_i = x_i/g,
// and its slope is
//   dℓ/dλ = −Σ (T_i − T̄)·T'_i / σ̂²_u,  T'_i = dT(u_i)/dλ = l_i²·q(λ·l_i),
// with l_i = ln u_i and q(a) = (a·e^a − (e^a − 1))/a² = Σ_{k≥2} (k − 1)·a^(k−2)/k!
// (by its series for |a| < ½, where the closed form cancels). λ is the root
// of the slope where it turns from positive to negative, bracketed on a grid
// of step 1 over [−5, 5] and solved to the last bits by TOMS 748
// (profile_search.h); where the slope keeps one sign, the end of the range.
// On more than kScanValues distinct values the grid runs on the thinned
// sample and the root is finished on the whole one. The transformation
// offered is λ rounded to the nearest 0.5.
#pragma once

#include "identification/distribution.h"
#include "identification/weighted_sample.h"

namespace orva {

constexpr double kBoxCoxLowest = -5;
constexpr double kBoxCoxHighest = 5;

struct BoxCoxFit {
    DistributionFit distribution;  // λ, g, and μ, σ (divisor N) of T(x/g)
    double lambdaRounded = 1;
    double logLikelihood = 0;  // of the values x, with the Jacobian
};

// Values all > 0, not all equal.
BoxCoxFit fitBoxCox(const WeightedSample& sample);

// λ rounded to the nearest 0.5 (halves away from zero).
double roundBoxCoxLambda(double lambda);

}  // namespace orva
