/*
 * Fits every distribution family to one data set and ranks the results. identifyDistribution sorts
 * and checks the values, collapses them to distinct values with counts, and lets workers pull rows
 * from a shared atomic index in kWorkOrder. For each row, fitRow calls fittedRow, which refuses
 * non-positive data or dispatches by family in fit; fitRow then adds AICc, A² and p. Afterwards
 * each three-parameter threshold row is tested against its two-parameter row, and the fitted rows
 * are sorted by AICc ahead of the unfitted ones. fitDistribution reuses fittedRow for single
 * refits, without progress or shared cores.
 */
#include "identification/identify.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <numbers>

#include "capability/johnson_search.h"
#include "capability/sort.h"
#include "core/parallel.h"
#include "identification/box_cox.h"
#include "identification/johnson_ml.h"
#include "identification/location_scale_fit.h"
#include "identification/threshold_fits.h"

namespace orva {

namespace {

// Found means no note; the trailing return covers a value outside the three listed cases.
FitNote noteFor(ThresholdOutcome o) {
    switch (o) {
        case ThresholdOutcome::Found: return FitNote::None;
        case ThresholdOutcome::RisesToMinimum: return FitNote::RisesToMinimum;
        case ThresholdOutcome::RisesToTwoParameters: return FitNote::RisesToTwoParameters;
    }
    return FitNote::NotConverged;
}

DistributionFit locationScale(Distribution d, StandardForm f, double location, double scale) {
    DistributionFit r;
    r.distribution = d;
    r.form = DistributionForm::LocationScale;
    r.standard = f;
    r.location = location;
    r.scale = scale;
    return r;
}

// Both exponential rows are stored in the gamma form with shape 1.
DistributionFit exponential(Distribution d, double scale, double threshold) {
    DistributionFit r;
    r.distribution = d;
    r.form = DistributionForm::Gamma;
    r.shape = 1;
    r.scale = scale;
    r.threshold = threshold;
    return r;
}

// The fit and log-likelihood of a row, or its note.
void fit(FitRow& row, std::span<const double> sorted, const WeightedSample& sample, const Progress& progress,
         bool shareBetweenCores) {
    const Distribution d = row.distribution;
    const double nd = sample.n;
    // With N − 1 instead of N in the standard deviation shown.
    const double besselFactor = std::sqrt(nd / (nd - 1));
    auto fromThreshold = [&](const ThresholdFit& t) {
        // An outcome of Found that did not converge still counts as NotConverged. The fit and
        // log-likelihood are set only when no note results.
        row.note = t.outcome == ThresholdOutcome::Found && !t.converged ? FitNote::NotConverged : noteFor(t.outcome);
        if (row.note != FitNote::None) return;
        row.fit = t.distribution;
        row.logLikelihood = t.logLikelihood;
    };
    switch (d) {
        case Distribution::Normal:
        case Distribution::SmallestExtremeValue:
        case Distribution::LargestExtremeValue:
        case Distribution::Logistic: {
            const StandardForm f = d == Distribution::Normal                 ? StandardForm::Normal
                                   : d == Distribution::Logistic             ? StandardForm::Logistic
                                   : d == Distribution::SmallestExtremeValue ? StandardForm::SmallestExtreme
                                                                             : StandardForm::LargestExtreme;
            const LocationScaleEstimate e = fitLocationScale(f, sample.value, sample.count);
            if (!e.converged) {
                row.note = FitNote::NotConverged;
                return;
            }
            // Only the normal's scale is widened. The log-likelihood stays at the
            // maximum-likelihood scale, so AICc and the likelihood-ratio test are unaffected.
            const double shown = d == Distribution::Normal ? e.scale * besselFactor : e.scale;
            row.fit = locationScale(d, f, e.location, shown);
            row.logLikelihood = e.logLikelihood;
            return;
        }
        case Distribution::Lognormal:
        case Distribution::Weibull:
        case Distribution::Gamma:
        case Distribution::Loglogistic:
            fromThreshold(fitAtZeroThreshold(d, sample));
            // Widened after fromThreshold so the log-normal's σ of the logarithms uses N − 1,
            // while its log-likelihood keeps divisor N.
            if (row.fit && d == Distribution::Lognormal) row.fit->scale *= besselFactor;
            return;
        case Distribution::Lognormal3:
        case Distribution::Weibull3:
        case Distribution::Gamma3:
        case Distribution::Loglogistic3: fromThreshold(fitWithThreshold(d, sample, progress)); return;
        case Distribution::Exponential: {
            const double mean = weightedMean(sample);
            row.fit = exponential(d, mean, 0);
            // At β = x̄, −N·ln β − Σx/β becomes −N·ln x̄ − N.
            row.logLikelihood = -nd * std::log(mean) - nd;
            return;
        }
        case Distribution::Exponential2: {
            const double x1 = sample.front();
            // x̄ − x(1) as the mean of the differences, which keeps its digits.
            double gaps = 0;
            for (std::size_t i = 0; i < sample.size(); ++i) gaps += sample.count[i] * (sample.value[i] - x1);
            // For values 1, 2, 3, 6: the gaps sum to 8, so excess = 2, scale = 4·2/3 ≈ 2.667, and
            // threshold = 1 − 2.667/4 ≈ 0.333.
            const double excess = gaps / nd;
            const double scale = nd * excess / (nd - 1);
            const double threshold = x1 - scale / nd;
            row.fit = exponential(d, scale, threshold);
            // Σ (x − τ)/β = N·(x̄ − x(1) + β/N)/β.
            row.logLikelihood = -nd * std::log(scale) - nd * (excess + scale / nd) / scale;
            return;
        }
        case Distribution::BoxCox: {
            const BoxCoxFit b = fitBoxCox(sample);
            row.fit = b.distribution;
            row.logLikelihood = b.logLikelihood;
            // The rounded λ travels in the row so that capability under the Box–Cox fit can use
            // it.
            row.lambdaRounded = b.lambdaRounded;
            return;
        }
        case Distribution::Johnson: {
            const JohnsonSearchResult s =
                searchJohnson(sorted, {.family = std::nullopt, .shareBetweenCores = shareBetweenCores});
            if (!s.best) {
                row.note = FitNote::NoJohnsonFit;
                return;
            }
            DistributionFit j;
            j.distribution = d;
            j.form = DistributionForm::Johnson;
            j.johnson = s.best->params;
            row.fit = j;
            double ll = 0;
            // The search returns only parameters, so the log-likelihood is summed here, each
            // distinct value weighted by its count.
            for (std::size_t i = 0; i < sample.size(); ++i) ll += sample.count[i] * logDensity(j, sample.value[i]);
            row.logLikelihood = ll;
            return;
        }
        case Distribution::JohnsonSbMl:
        case Distribution::JohnsonSuMl: {
            const JohnsonMlFit m =
                fitJohnsonMl(d == Distribution::JohnsonSbMl ? JohnsonFamily::SB : JohnsonFamily::SU, sorted, sample,
                             progress);
            if (m.outcome != JohnsonMlOutcome::Found) {
                // Any outcome other than TendsToLimit is reported as NotConverged.
                row.note = m.outcome == JohnsonMlOutcome::TendsToLimit ? FitNote::TendsToLimit : FitNote::NotConverged;
                return;
            }
            DistributionFit j;
            j.distribution = d;
            j.form = DistributionForm::Johnson;
            j.johnson = m.params;
            row.fit = j;
            row.logLikelihood = m.logLikelihood;
            return;
        }
    }
}

// The rows in the order they are worked on: the costliest first, so that the
// cores finish together.
constexpr std::array<Distribution, kDistributionCount> kWorkOrder = {
    Distribution::Weibull3,    Distribution::Loglogistic3, Distribution::JohnsonSuMl, Distribution::JohnsonSbMl,
    Distribution::Johnson,     Distribution::Gamma3,       Distribution::Lognormal3,  Distribution::BoxCox,
    Distribution::Weibull,     Distribution::Loglogistic,  Distribution::Logistic,    Distribution::SmallestExtremeValue,
    Distribution::LargestExtremeValue, Distribution::Gamma, Distribution::Lognormal,  Distribution::Normal,
    Distribution::Exponential, Distribution::Exponential2,
};

// Below this many values one core does it all: the eighteen fits of 256
// values take about 2 ms, of which starting a thread (some 50 µs) is little,
// but below it the fits take little more than the start.
constexpr std::size_t kValuesWorthAThread = 256;

}  // namespace

// For ℓ = −20, k = 2 and n = 10: 40 + 4 + 12/7 ≈ 45.71.
double aicc(double logLikelihood, int parameters, long n) {
    const double k = parameters;
    return -2 * logLikelihood + 2 * k + 2 * k * (k + 1) / (static_cast<double>(n) - k - 1);
}

namespace {

// The row's fit or its note, without its goodness of fit.
FitRow fittedRow(Distribution d, std::span<const double> sorted, const WeightedSample& sample,
                 const Progress& progress, bool shareBetweenCores) {
    FitRow row;
    row.distribution = d;
    row.parameters = parameterCount(d);
    // The smallest value decides: if it is zero or negative, the row gets a note and no fit.
    if (needsPositiveData(d) && !(sorted.front() > 0)) {
        row.note = FitNote::NeedsPositiveData;
        return row;
    }
    fit(row, sorted, sample, progress, shareBetweenCores);
    return row;
}

}  // namespace

std::optional<DistributionFit> fitDistribution(Distribution d, std::span<const double> sorted) {
    // The bootstrap calls this directly on resamples, which may be short or all equal, so the
    // checks of identifyDistribution are repeated here.
    if (static_cast<long>(sorted.size()) < kMinValuesIdentification || sorted.front() == sorted.back())
        return std::nullopt;
    // With no progress and no core sharing, each call stays on its own thread.
    return fittedRow(d, sorted, distinctValues(sorted), Progress::none(), false).fit;
}

const FitRow* bestRow(const IdentificationResult& result) {
    // Fitted rows are ranked first, so a first row without a fit means no row was fitted.
    if (result.rows.empty() || !result.rows.front().fit) return nullptr;
    return &result.rows.front();
}

FitRow fitRow(Distribution d, std::span<const double> sorted, const WeightedSample& sample, const Progress& progress,
              bool shareBetweenCores) {
    FitRow row = fittedRow(d, sorted, sample, progress, shareBetweenCores);
    // A row with a note keeps aicc, ad and p at their defaults.
    if (!row.fit) return row;
    // N counts every value, while sample holds only the distinct ones.
    const long n = static_cast<long>(sorted.size());
    row.aicc = aicc(row.logLikelihood, row.parameters, n);
    row.ad = andersonDarlingStatistic(*row.fit, sample);
    row.p = andersonDarlingPFor(d, row.ad, n);
    return row;
}

IdentificationResult identifyDistribution(const IdentificationInput& in, Progress& progress) {
    IdentificationResult r;
    r.n = static_cast<long>(in.values.size());
    if (r.n < kMinValuesIdentification) {
        r.refusal = IdentificationRefusal::TooFewValues;
        return r;
    }
    std::vector<double> sorted = in.values;
    sortValues(sorted);
    r.minimum = sorted.front();
    // After sorting, the first value equals the last only when all values are equal.
    if (sorted.front() == sorted.back()) {
        r.refusal = IdentificationRefusal::AllValuesEqual;
        return r;
    }

    const WeightedSample sample = distinctValues(sorted);
    std::array<FitRow, kDistributionCount> rows;
    std::atomic<int> next{0}, done{0};
    // Below kValuesWorthAThread values, or with sharing off, one worker runs every row.
    const unsigned workers = in.shareBetweenCores && sorted.size() >= kValuesWorthAThread ? workerCount() : 1;
    parallelFor(
        workers,
        [&](std::size_t, std::size_t, unsigned) {
            // Each worker takes the next index atomically until none are left, so every row is
            // fitted once. Results go into rows at the distribution's enum value, whichever worker
            // finishes first.
            for (int k = next++; k < kDistributionCount; k = next++) {
                const Distribution d = kWorkOrder[static_cast<std::size_t>(k)];
                rows[static_cast<std::size_t>(d)] = fitRow(d, sorted, sample, progress, in.shareBetweenCores);
                // The atomic done count advances progress by one row in kDistributionCount.
                // checkCancelled runs after every row, so a cancellation is noticed between fits.
                progress.advance(static_cast<double>(++done) / kDistributionCount);
                checkCancelled(progress);
            }
        },
        workers);

    // The likelihood-ratio tests of the threshold against 0.
    const boost::math::chi_squared chi2(1);
    for (FitRow& row : rows) {
        // Only rows with three parameters and a threshold are tested, and only when the row
        // withoutThreshold names also has a fit.
        if (!row.fit || parameterCount(row.distribution) != 3 || !hasThreshold(row.distribution)) continue;
        const FitRow& two = rows[static_cast<std::size_t>(withoutThreshold(row.distribution))];
        if (!two.fit) continue;
        const double statistic = 2 * (row.logLikelihood - two.logLikelihood);
        // A statistic of 0 or below, where ℓ3 ≤ ℓ2, gives p = 1. A statistic of 3.84 gives p ≈
        // 0.05.
        row.lrtP = statistic > 0 ? boost::math::cdf(boost::math::complement(chi2, statistic)) : 1.0;
    }

    std::vector<FitRow> fitted, without;
    for (const FitRow& row : rows) (row.fit ? fitted : without).push_back(row);
    // The sort is stable, so rows with equal AICc keep their enum order, and the unfitted rows
    // follow in enum order.
    std::stable_sort(fitted.begin(), fitted.end(), [](const FitRow& a, const FitRow& b) { return a.aicc < b.aicc; });
    r.rows = std::move(fitted);
    r.rows.insert(r.rows.end(), without.begin(), without.end());
    return r;
}

}  // namespace orva
