/*
 * Takes the three points as definition-6 quantiles, derives the indices through the shared
 * percentileIndices, and adds the observed ppm. A point that does not exist leaves its indices
 * none.
 */
#include "capability/nonparametric.h"

#include "capability/sample_quantile.h"

namespace orva {

NonparametricCapability nonparametricCapability(std::span<const double> sorted, const CapabilityLimits& limits) {
    NonparametricCapability r;
    r.p00135 = sampleQuantileType6(sorted, 0.00135);
    r.p50 = sampleQuantileType6(sorted, 0.5);
    r.p99865 = sampleQuantileType6(sorted, 0.99865);
    static_cast<PercentileIndices&>(r) = percentileIndices(r.p00135, r.p50, r.p99865, limits);
    r.observed = observedPpm(sorted, limits);
    return r;
}

}  // namespace orva
