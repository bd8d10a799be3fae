// The Anderson–Darling statistic of a fitted distribution and its p-value
// where the literature gives one for parameters estimated from the same data.
//
// A² = −N − (1/N)·Σ (2i − 1)·[ln F(x_(i)) + ln(1 − F(x_(N+1−i)))], summed
// directly from the distribution's own log-tails, once for each distinct
// value: c equal values from position i + 1 on weigh ln F by
// Σ_{j=i+1}^{i+c} (2j − 1) = c·(2i + c) and ln(1 − F) by c·(2N − 2i − c).
//
// Its p depends on the family and on how the parameters were estimated
// (D'Agostino, R.B. and Stephens, M.A. (1986), "Goodness-of-Fit Techniques",
// Marcel Dekker, ch. 4):
// - normal and log-normal (mean and standard deviation with divisor N − 1, of
//   the logarithms for the log-normal): the formula of the capability window,
//   capability/anderson_darling.h (Table 4.9);
// - exponential (scale estimated, origin 0): A* = A²·(1 + 0.6/N) and
//     A* < 0.26:         1 − exp(−12.2204 + 67.459·A* − 110.3·A*²)
//     0.26 ≤ A* < 0.51:  1 − exp(−6.1327 + 20.218·A* − 18.663·A*²)
//     0.51 ≤ A* < 0.95:  exp(0.9209 − 3.353·A* + 0.300·A*²)
//     A* ≥ 0.95:         exp(0.731 − 3.009·A* + 0.15·A*²)
//   (§4.9; the same coefficients as Davis, C.S. and Stephens, M.A. (1989),
//   "Algorithm AS 248: empirical distribution function goodness-of-fit
//   tests", Applied Statistics 38, 535–543), held at its value at A* = 10
//   beyond, where the last parabola would turn upwards;
// - Weibull, smallest and largest extreme value (maximum likelihood of both
//   parameters; the Weibull through ln x): the range between the upper points
//   of A*= A²·(1 + 0.2/√N) in Table 4.17 (Stephens, M.A. (1977), "Goodness of
//   fit for the extreme value distribution", Biometrika 64, 583–588):
//     α      0.25   0.10   0.05   0.025  0.01
//     A*     0.474  0.637  0.757  0.877  1.038
// - logistic and log-logistic (maximum likelihood; through ln x): the range
//   from A* = A²·(1 + 0.25/N) in Table 4.22 (Stephens, M.A. (1979), "Tests
//   of fit for the logistic distribution based on the empirical distribution
//   function", Biometrika 66, 591–595):
//     α      0.25   0.10   0.05   0.025  0.01   0.005
//     A*     0.426  0.563  0.660  0.769  0.906  1.010
// - every other fit (thresholds, gamma, Box–Cox, Johnson): no published
//   figure for its estimates, so no p.
#pragma once

#include <optional>

#include "identification/distribution.h"
#include "identification/weighted_sample.h"

namespace orva {

double andersonDarlingStatistic(const DistributionFit& d, const WeightedSample& sample);

// p lies between low and high; high is 1 above the table's first point, low 0
// beyond its last.
struct PRange {
    double low = 0;
    double high = 1;
};

struct AndersonDarlingP {
    std::optional<double> p;        // by a formula
    std::optional<PRange> range;    // from a table
};

AndersonDarlingP andersonDarlingPFor(Distribution d, double a2, long n);

// The exponential formula above, from A*.
double exponentialAndersonDarlingP(double modified);

}  // namespace orva
