// Bootstrap intervals of the capability window's fitted columns: Ppk and the
// expected parts per million of the automatic Johnson fit, and of a fitted
// distribution given beside it (the identification's choice), at the
// window's confidence level. Every resample of the values (with
// replacement) is refitted by the fit's own method, so the intervals carry
// the uncertainty of the fit as well as that of the sample; intervals by
// percentile and by BCa (bootstrap/resampling.h), the BCa acceleration from
// a jackknife of 20 groups.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/resampling.h"
#include "capability/fitted_distribution.h"
#include "capability/normal_capability.h"

namespace orva {

struct CapabilityBootstrapInput {
    std::vector<double> values;  // in file order, as read
    CapabilityLimits limits;     // at least one limit
    double confidencePercent = 95;
    BootstrapPlan plan;
    // The distribution chosen in the identification window, fitted to the
    // values; none when there is none.
    std::shared_ptr<const FittedDistribution> fitted;
};

// Why a fit's column has no intervals.
enum class FitBootstrapProblem {
    TooFewValues,  // below kMinValuesJohnsonSearch for the Johnson search
    NoFit,         // no distribution of the family fits the values themselves
};

struct FitIntervals {
    std::optional<BootstrapIntervals> ppk;  // none when the fit has no Ppk
    BootstrapIntervals ppmExpected;         // the total outside the limits
};

struct FitBootstrap {
    std::optional<FitIntervals> intervals;
    std::optional<FitBootstrapProblem> problem;
};

struct CapabilityBootstrap {
    int resamples = 0;
    std::uint64_t seed = 0;
    double confidencePercent = 95;
    FitBootstrap johnson;
    std::optional<FitBootstrap> fitted;  // none without a fitted distribution in the input
};

// Runs the resamples and the jackknife; the values must allow the capability
// study (capabilityInputProblem). Long: progress and cancel as any bootstrap.
CapabilityBootstrap bootstrapCapability(const CapabilityBootstrapInput& in, Progress& progress);

}  // namespace orva
