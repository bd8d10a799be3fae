/*
 * Runs a tolerance study on one sample and fills a ToleranceResult with up to four kinds of
 * bounds. It first sorts the values and computes the normal interval from the exact factor k. It
 * then finds the order-statistic limits, or records a refusal naming the smallest N that would do.
 * If there are enough values it fits a Johnson distribution, and it uses a best fit when one is
 * given. Each fitted distribution goes through parametricToleranceBounds: samples drawn by
 * inversion from the fit are refitted, and the percentile bounds are read from the replicates'
 * tail quantiles.
 */
#include "tolerance/study.h"

#include <algorithm>
#include <cmath>

#include "capability/anderson_darling.h"
#include "capability/johnson_search.h"
#include "tolerance/normal_factor.h"

namespace orva {

// Checks run in this order, and the first one that fails is returned. A percentage must lie in (0,
// 100 − kClosestToHundred]. A sample whose values are all equal, such as {5, 5, 5}, has no spread.
std::optional<ToleranceInputProblem> toleranceInputProblem(const ToleranceInput& in) {
    if (in.values.empty()) return ToleranceInputProblem::NoValues;
    auto inRange = [](double percent) { return percent > 0 && percent <= 100 - kClosestToHundred; };
    if (!inRange(in.coveragePercent)) return ToleranceInputProblem::CoverageOutOfRange;
    if (!inRange(in.confidencePercent)) return ToleranceInputProblem::ConfidenceOutOfRange;
    const auto [lo, hi] = std::minmax_element(in.values.begin(), in.values.end());
    if (*lo == *hi) return ToleranceInputProblem::NoSpread;
    return std::nullopt;
}

std::optional<ParametricTolerance> parametricToleranceBounds(const FittedDistribution& fitted, long n,
                                                             double coverage, double confidence,
                                                             ToleranceSides sides, const BootstrapPlan& plan,
                                                             Progress& progress) {
    // The shares below the lower and above the upper bound's quantile.
    const double tail = sides == ToleranceSides::Two ? (1 - coverage) / 2 : 1 - coverage;
    auto quantile = [&fitted](double u) { return fitted.quantile(u); };
    // Each resample is sorted before it is refitted. A replicate whose refit fails writes nothing
    // to its row.
    auto statistic = [&](std::span<double> sample, std::span<double> row) {
        std::sort(sample.begin(), sample.end());
        if (const auto refit = fitted.refit(sample)) {
            row[0] = refit->quantile(tail);
            row[1] = refit->quantile(1 - tail);
        }
    };
    const ReplicateTable table =
        runResamples(plan, 2, static_cast<std::size_t>(n), byInversion(quantile), statistic, progress);
    // Both columns can only be empty, which gives no result, when no resample yields a bound.
    std::vector<double> lows = table.column(0), highs = table.column(1);
    if (lows.empty() || highs.empty()) return std::nullopt;
    std::sort(lows.begin(), lows.end());
    std::sort(highs.begin(), highs.end());
    ParametricTolerance r;
    r.distribution = fitted.name();
    // The lower bound is the (1 − C) point of the replicated lower quantiles, and the upper bound
    // is the C point of the upper ones. With C = 0.95 these are the 5% and 95% points.
    r.lower = replicateQuantile(lows, 1 - confidence);
    r.upper = replicateQuantile(highs, confidence);
    // The failure count comes from the difference between the planned resamples and the rows that
    // were used.
    r.used = static_cast<int>(lows.size());
    r.failed = table.resamples - r.used;
    return r;
}

namespace {

NormalTolerance normalTolerance(std::span<const double> sorted, double coverage, double confidence,
                                ToleranceSides sides) {
    const long n = static_cast<long>(sorted.size());
    const MeanSd m = meanSd(sorted);
    NormalTolerance r;
    r.k = sides == ToleranceSides::Two ? twoSidedToleranceFactor(n, coverage, confidence)
                                       : oneSidedToleranceFactor(n, coverage, confidence);
    r.mean = m.mean;
    r.sd = m.sd;
    r.lower = m.mean - r.k * m.sd;
    r.upper = m.mean + r.k * m.sd;
    return r;
}

}  // namespace

ToleranceResult runToleranceStudy(const ToleranceInput& in, Progress& progress) {
    ToleranceResult r;
    r.n = static_cast<long>(in.values.size());
    r.coveragePercent = in.coveragePercent;
    r.confidencePercent = in.confidencePercent;
    r.sides = in.sides;
    r.resamples = in.plan.resamples;
    r.seed = in.plan.seed;
    // Percentages become shares, so 95 becomes 0.95.
    const double coverage = in.coveragePercent / 100, confidence = in.confidencePercent / 100;

    std::vector<double> sorted = in.values;
    std::sort(sorted.begin(), sorted.end());

    r.normal = normalTolerance(sorted, coverage, confidence, in.sides);

    if (const auto limits = nonparametricLimits(r.n, coverage, confidence, in.sides)) {
        NonparametricTolerance np;
        np.lowerRank = limits->rank;
        // The limits are symmetric in rank. With N = 100 and r = 2 the ranks are 2 and 99, so the
        // values are sorted[1] and sorted[98].
        np.upperRank = r.n + 1 - limits->rank;
        np.lower = sorted[static_cast<std::size_t>(np.lowerRank - 1)];
        np.upper = sorted[static_cast<std::size_t>(np.upperRank - 1)];
        np.achievedConfidence = limits->achievedConfidence;
        r.nonparametric = np;
    } else {
        // The refusal carries the minimum sample size, so the user learns how many values would be
        // enough.
        r.nonparametricProblem = ToleranceRefusal{ToleranceMethodProblem::TooFewForOrderStatistics,
                                                  nonparametricMinimumSize(coverage, confidence, in.sides)};
    }

    // The two bootstraps share the progress bar.
    ProgressStage johnsonStage(progress, 0, in.bestFit ? 0.5 : 1), bestFitStage(progress, 0.5, 1);
    // Below this count the Johnson search is skipped, and the refusal carries the count that is
    // needed.
    if (r.n < kMinValuesJohnsonSearch) {
        r.johnsonProblem = ToleranceRefusal{ToleranceMethodProblem::TooFewForJohnsonSearch, kMinValuesJohnsonSearch};
    } else if (const JohnsonSearchResult found = searchJohnson(sorted); !found.best) {
        r.johnsonProblem = ToleranceRefusal{ToleranceMethodProblem::NoFit, 0};
    } else {
        r.johnsonFit = found.best->params;
        const JohnsonDistribution fit(found.best->params);
        r.johnson = parametricToleranceBounds(fit, r.n, coverage, confidence, in.sides, in.plan, johnsonStage);
        if (!r.johnson) r.johnsonProblem = ToleranceRefusal{ToleranceMethodProblem::NoFitOnSamples, 0};
    }

    // When there is no best fit, the Johnson stage takes the whole progress bar. When there is
    // one, each bootstrap takes half.
    if (in.bestFit) {
        r.bestFit = parametricToleranceBounds(*in.bestFit, r.n, coverage, confidence, in.sides, in.plan, bestFitStage);
        if (!r.bestFit) r.bestFitProblem = ToleranceRefusal{ToleranceMethodProblem::NoFitOnSamples, 0};
    }
    return r;
}

}  // namespace orva
