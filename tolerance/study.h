// Tolerance intervals of one data set: limits that hold at least the share P
// of the population with confidence C, two-sided or one-sided, by four
// methods side by side:
//  - normal: x̄ ∓ k·s with the exact factor k (tolerance/normal_factor.h);
//  - distribution-free: order statistics (tolerance/nonparametric.h);
//  - under the automatic Johnson fit, and under a fitted distribution given
//    beside it (the identification's best fit), by parametric bootstrap:
//    B samples of N values drawn from the fitted distribution, each refitted
//    by the same method; a lower one-sided bound is the (1 − C)-percentile of
//    the refitted (1 − P)-quantiles, an upper one the C-percentile of the
//    refitted P-quantiles: percentile bounds of the parametric bootstrap
//    (Efron, B. and Tibshirani, R.J. (1993), "An Introduction to the
//    Bootstrap", Chapman & Hall, §6.5 and ch. 13).
// Two-sided limits by the bootstrap are the two one-sided bounds, each for
// the share (1 + P)/2 at confidence C. The construction is conservative in
// the share: when both bounds hold, at least P lies between them, however the
// missing share falls on the two sides. Its confidence is that both hold at
// once: for a normal population (where the pair is x̄ ± k·s with the
// one-sided factor) it reaches C from about 30 values on and falls short by
// up to two points below (0.941 instead of 0.95 at N = 3), as the tests
// compute by Odeh's integral.
//
// The percentile bounds of the parametric bootstrap are first-order
// accurate: under a normal fit they approach the exact one-sided limits as N
// grows, and at N = 40 lie about 4% of k inside them.
//
// One-sided: "lower" is the lower bound and "upper" the upper bound, each
// one-sided, with the same factor or rank rule.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/resampling.h"
#include "capability/fitted_distribution.h"
#include "tolerance/nonparametric.h"

namespace orva {

constexpr double kDefaultCoveragePercent = 99;
constexpr double kDefaultToleranceConfidencePercent = 95;

struct ToleranceInput {
    std::vector<double> values;  // as read, in 64 bits
    double coveragePercent = kDefaultCoveragePercent;
    double confidencePercent = kDefaultToleranceConfidencePercent;
    ToleranceSides sides = ToleranceSides::Two;
    BootstrapPlan plan;
    // The identification's best fit to the values; none when there is none.
    std::shared_ptr<const FittedDistribution> bestFit;
};

enum class ToleranceInputProblem {
    NoValues,
    CoverageOutOfRange,    // P not strictly between 0 and 100 − kClosestToHundred
    ConfidenceOutOfRange,  // C likewise
    NoSpread,              // every value equal (or a single value)
};

// How close to 100 a percentage may come: nearer, the normal quantiles of
// the factors leave the range where they can be computed.
constexpr double kClosestToHundred = 1e-6;

std::optional<ToleranceInputProblem> toleranceInputProblem(const ToleranceInput& in);

// Why a method gives no limits.
enum class ToleranceMethodProblem {
    TooFewForOrderStatistics,  // not even the extremes reach C: valuesNeeded says how many would
    TooFewForJohnsonSearch,    // below kMinValuesJohnsonSearch (valuesNeeded)
    NoFit,                     // no distribution of the family fits the values
    NoFitOnSamples,            // no bootstrap sample could be refitted
};

struct ToleranceRefusal {
    ToleranceMethodProblem reason = ToleranceMethodProblem::TooFewForOrderStatistics;
    long valuesNeeded = 0;
};

struct NormalTolerance {
    double k = 0;
    double mean = 0, sd = 0;
    double lower = 0, upper = 0;
};

struct NonparametricTolerance {
    long lowerRank = 0, upperRank = 0;  // 1-based ranks in the sorted values
    double lower = 0, upper = 0;
    double achievedConfidence = 0;      // 0 to 1
};

struct ParametricTolerance {
    std::string distribution;  // the fitted distribution's name
    double lower = 0, upper = 0;
    int used = 0, failed = 0;  // bootstrap samples refitted, and not
};

struct ToleranceResult {
    long n = 0;
    double coveragePercent = 0, confidencePercent = 0;
    ToleranceSides sides = ToleranceSides::Two;
    int resamples = 0;
    std::uint64_t seed = 0;

    std::optional<NormalTolerance> normal;

    std::optional<NonparametricTolerance> nonparametric;
    std::optional<ToleranceRefusal> nonparametricProblem;

    std::optional<JohnsonParams> johnsonFit;  // the automatic Johnson fit to the values
    std::optional<ParametricTolerance> johnson;
    std::optional<ToleranceRefusal> johnsonProblem;

    // Both none when no best fit was given.
    std::optional<ParametricTolerance> bestFit;
    std::optional<ToleranceRefusal> bestFitProblem;
};

// The bounds of the parametric bootstrap under `fitted`, for samples of n
// values; none when no sample could be refitted. coverage and confidence
// in (0, 1).
std::optional<ParametricTolerance> parametricToleranceBounds(const FittedDistribution& fitted, long n,
                                                             double coverage, double confidence,
                                                             ToleranceSides sides, const BootstrapPlan& plan,
                                                             Progress& progress);

// The whole study; the input must have no problem (toleranceInputProblem).
ToleranceResult runToleranceStudy(const ToleranceInput& in, Progress& progress);

}  // namespace orva
