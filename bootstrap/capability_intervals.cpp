#include "bootstrap/capability_intervals.h"

#include <algorithm>
#include <cmath>

#include "capability/johnson_search.h"
#include "capability/sort.h"

namespace orva {

namespace {

// The statistics of one resample, two per fit: Ppk and the expected parts
// per million in total.
constexpr int kJohnsonPpk = 0, kJohnsonPpm = 1, kFittedPpk = 2, kFittedPpm = 3, kStatistics = 4;

void writeCapability(const FittedDistribution& d, const CapabilityLimits& limits, double* ppk, double* ppm) {
    const FittedCapability c = fittedCapability(d, limits);
    if (c.ppk && std::isfinite(*c.ppk)) *ppk = *c.ppk;
    if (std::isfinite(c.expected.total)) *ppm = c.expected.total;
}

FitBootstrap intervalsOf(const FittedDistribution& onData, const CapabilityLimits& limits, const ReplicateTable& table,
                         const ReplicateTable& jackknife, int ppkColumn, int ppmColumn, double confidence) {
    const FittedCapability c = fittedCapability(onData, limits);
    auto intervals = [&](double estimate, int column) {
        std::vector<double> replicates = table.column(column);
        std::vector<double> groups;
        for (int g = 0; g < jackknife.resamples; ++g) groups.push_back(jackknife.at(g, column));
        const int failed = table.resamples - static_cast<int>(replicates.size());
        return bootstrapIntervals(estimate, std::move(replicates), failed, groups, confidence);
    };
    FitIntervals r{std::nullopt, intervals(c.expected.total, ppmColumn)};
    if (c.ppk) r.ppk = intervals(*c.ppk, ppkColumn);
    return FitBootstrap{r, std::nullopt};
}

}  // namespace

CapabilityBootstrap bootstrapCapability(const CapabilityBootstrapInput& in, Progress& progress) {
    CapabilityBootstrap out;
    out.resamples = in.plan.resamples;
    out.seed = in.plan.seed;
    out.confidencePercent = in.confidencePercent;

    std::vector<double> sorted = in.values;
    sortValues(sorted);
    std::unique_ptr<JohnsonDistribution> johnson;
    if (static_cast<long>(sorted.size()) < kMinValuesJohnsonSearch) {
        out.johnson.problem = FitBootstrapProblem::TooFewValues;
    } else if (const JohnsonSearchResult found = searchJohnson(sorted); found.best) {
        johnson = std::make_unique<JohnsonDistribution>(found.best->params);
    } else {
        out.johnson.problem = FitBootstrapProblem::NoFit;
    }
    if (!johnson && !in.fitted) return out;

    auto statistic = [&](std::span<double> sample, std::span<double> row) {
        std::sort(sample.begin(), sample.end());
        if (johnson)
            if (const auto refit = johnson->refit(sample))
                writeCapability(*refit, in.limits, &row[kJohnsonPpk], &row[kJohnsonPpm]);
        if (in.fitted)
            if (const auto refit = in.fitted->refit(sample))
                writeCapability(*refit, in.limits, &row[kFittedPpk], &row[kFittedPpm]);
    };
    ProgressStage resampling(progress, 0, 0.97), jackknifing(progress, 0.97, 1);
    const ReplicateTable table =
        runResamples(in.plan, kStatistics, in.values.size(), withReplacement(in.values), statistic, resampling);
    const ReplicateTable groups = groupJackknife(in.values, kStatistics, statistic, in.plan.threads, jackknifing);

    const double confidence = in.confidencePercent / 100;
    if (johnson) out.johnson = intervalsOf(*johnson, in.limits, table, groups, kJohnsonPpk, kJohnsonPpm, confidence);
    if (in.fitted) out.fitted = intervalsOf(*in.fitted, in.limits, table, groups, kFittedPpk, kFittedPpm, confidence);
    return out;
}

}  // namespace orva
