// Which distribution is it: eighteen fits of one data set, each with its
// log-likelihood, AICc, Anderson–Darling statistic and p, the likelihood-
// ratio test of each three-parameter fit against its two-parameter form, and
// the rows ranked by AICc. It reads nothing but its input, so it can run on
// any thread; the fits are shared out between the processor's cores.
//
// Estimation:
// - normal and log-normal are shown with the mean and the standard deviation
//   with divisor N − 1 (of the logarithms for the log-normal), as engineers
//   expect; their A² is taken at those parameters, their log-likelihood, AICc
//   and likelihood-ratio test at the maximum likelihood (divisor N);
// - the two-parameter exponential by its unbiased estimates, scale
//   N·(x̄ − x(1))/(N − 1) and threshold x(1) − scale/N: the likelihood's
//   maximum puts the threshold on the smallest value, where A² is not
//   defined (Johnson, N.L., Kotz, S. and Balakrishnan, N. (1994),
//   "Continuous Univariate Distributions", vol. 1, 2nd ed., Wiley, §19.4);
//   its log-likelihood is taken at those estimates;
// - the exponential's scale is the mean;
// - normal, logistic and the extreme-value pair by location_scale_fit.h; the
//   log-normal, Weibull, log-logistic and gamma, with and without threshold,
//   by threshold_fits.h; Box–Cox by box_cox.h; Johnson SB and SU by
//   johnson_ml.h; the capability window's Johnson fit by
//   capability/johnson_search.h.
//
// AICc = −2ℓ + 2k + 2k(k + 1)/(N − k − 1) (Hurvich, C.M. and Tsai, C.-L.
// (1989), "Regression and time series model selection in small samples",
// Biometrika 76, 297–307), k the number of estimated parameters (1 for the
// exponential, 2 for the two-parameter families, 3 with a threshold and for
// Box–Cox with its λ, 4 for the Johnson rows). The likelihood-ratio test
// takes 2·(ℓ3 − ℓ2) as chi-square with 1 degree of freedom (the threshold's
// regular case; Smith 1985, profile_search.h), p = 1 where ℓ3 < ℓ2.
#pragma once

#include <optional>
#include <vector>

#include "core/progress.h"
#include "identification/goodness_of_fit.h"

namespace orva {

// Below this many values nothing is fitted: the p-value formulas and tables
// start at 8 values.
constexpr long kMinValuesIdentification = 8;

struct IdentificationInput {
    std::vector<double> values;  // as read, in 64 bits, in file order
    // The fits shared out between the processor's cores; off where the
    // caller already keeps every core busy (the summary of many files).
    bool shareBetweenCores = true;
};

enum class IdentificationRefusal {
    None,
    TooFewValues,     // fewer than kMinValuesIdentification
    AllValuesEqual,
};

// Why a row has no fit.
enum class FitNote {
    None,
    NeedsPositiveData,     // a value ≤ 0 (IdentificationResult::minimum says which)
    RisesToMinimum,        // the profile likelihood rises all the way to the smallest value
    RisesToTwoParameters,  // … or towards the two-parameter limit
    TendsToLimit,          // Johnson by maximum likelihood: the family's limit (normal, log-normal)
    NoJohnsonFit,          // the capability window's search found no valid fit
    NotConverged,
};

struct FitRow {
    Distribution distribution = Distribution::Normal;
    FitNote note = FitNote::None;
    std::optional<DistributionFit> fit;  // none with a note
    double logLikelihood = 0;
    double aicc = 0;
    int parameters = 0;
    double ad = 0;  // A²
    AndersonDarlingP p;
    std::optional<double> lrtP;  // three-parameter rows whose two-parameter form was fitted too
    double lambdaRounded = 0;    // Box–Cox: λ to the nearest 0.5
};

struct IdentificationResult {
    IdentificationRefusal refusal = IdentificationRefusal::None;
    long n = 0;
    double minimum = 0;
    // Rows with a fit by AICc, lowest first; then the rows without one, in
    // the order of kAllDistributions.
    std::vector<FitRow> rows;
};

IdentificationResult identifyDistribution(const IdentificationInput& in, Progress& progress);

// One row by itself, on values sorted ascending (N ≥ kMinValuesIdentification,
// not all equal) and their distinct values; without its likelihood-ratio test.
// `shareBetweenCores`: whether the Johnson search of the capability window's
// row may use every core.
FitRow fitRow(Distribution d, std::span<const double> sorted, const WeightedSample& sample, const Progress& progress,
              bool shareBetweenCores = true);

// One family fitted by itself to other values, sorted ascending, by the same
// method as its row (without the row's goodness of fit), on the calling
// thread alone: what the bootstrap runs on each resample. None where the row
// would have no fit, or where the values could not be identified (fewer than
// kMinValuesIdentification, all equal). Thread-safe.
std::optional<DistributionFit> fitDistribution(Distribution d, std::span<const double> sorted);

// The best-ranked row of a result: the first, when it has a fit; none when
// the result was refused or no row could be fitted.
const FitRow* bestRow(const IdentificationResult& result);

double aicc(double logLikelihood, int parameters, long n);

}  // namespace orva
