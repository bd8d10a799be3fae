// Capability without a distribution: the 0.135%, 50% and 99.865% points of
// the data themselves take the places of μ − 3σ, μ and μ + 3σ in the
// percentile method (capability/fitted_capability.h), and the parts per
// million are those observed.
//
// The points are sample quantiles of definition 6 of Hyndman and Fan (1996),
// position (N + 1)·P (capability/sample_quantile.h), as the usual quality
// tools compute percentiles; R's quantile() takes definition 7 by default,
// which gives other figures on the same data. Definition 6 reaches the 0.135%
// point only when (N + 1)·0.00135 ≥ 1, that is from N = 740 values on; below
// that the two extreme points, and every index that needs one, are none.
#pragma once

#include <optional>
#include <span>

#include "capability/fitted_capability.h"
#include "capability/normal_capability.h"

namespace orva {

// The fewest values whose 0.135% and 99.865% points definition 6 can give.
constexpr long kMinValuesNonparametric = 740;

struct NonparametricCapability : PercentileIndices {
    std::optional<double> p00135, p50, p99865;
    Ppm observed;
};

// The values sorted ascending, N ≥ 1.
NonparametricCapability nonparametricCapability(std::span<const double> sorted, const CapabilityLimits& limits);

}  // namespace orva
