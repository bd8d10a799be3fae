/*
 * Computes capability under a fitted distribution. The ppm below LSL come from F at the limit, and
 * the ppm above USL come from the upper tail, both scaled by 1e6. The three quantiles then feed
 * percentileIndices, which the nonparametric capability shares.
 */
#include "capability/fitted_capability.h"

#include <algorithm>

#include "capability/fitted_distribution.h"

namespace orva {

FittedCapability fittedCapability(const FittedDistribution& f, const CapabilityLimits& limits) {
    FittedCapability r;
    if (limits.lsl) r.expected.below = f.cdf(*limits.lsl) * 1e6;
    if (limits.usl) r.expected.above = f.upperTail(*limits.usl) * 1e6;
    // A missing limit adds 0 to the total, so with only USL the total equals the ppm above.
    r.expected.total = r.expected.below.value_or(0) + r.expected.above.value_or(0);

    r.x00135 = f.quantile(0.00135);
    r.x50 = f.quantile(0.5);
    r.x99865 = f.quantile(0.99865);
    // Overwrites only the PercentileIndices base, which leaves expected and the three points as
    // set above.
    static_cast<PercentileIndices&>(r) = percentileIndices(r.x00135, r.x50, r.x99865, limits);
    return r;
}

PercentileIndices percentileIndices(std::optional<double> x00135, std::optional<double> x50,
                                    std::optional<double> x99865, const CapabilityLimits& limits) {
    PercentileIndices r;
    // A spread of 0 between two points (data on a coarse gauge, where more
    // than half the values share one reading) gives no index.
    auto ratio = [](double reach, double spread) { return spread > 0 ? std::optional(reach / spread) : std::nullopt; };
    // For example, LSL = 4, X50 = 10 and X0.135 = 7 give PPL = (10 − 4)/(10 − 7) = 2.
    if (limits.lsl && x00135 && x50) r.ppl = ratio(*x50 - *limits.lsl, *x50 - *x00135);
    if (limits.usl && x50 && x99865) r.ppu = ratio(*limits.usl - *x50, *x99865 - *x50);
    if (limits.lsl && limits.usl && x00135 && x99865) r.pp = ratio(*limits.usl - *limits.lsl, *x99865 - *x00135);
    if (r.ppl && r.ppu) r.ppk = std::min(*r.ppl, *r.ppu);
    else r.ppk = r.ppl ? r.ppl : r.ppu;
    return r;
}

FittedCapability fittedCapability(const JohnsonParams& p, const CapabilityLimits& limits) {
    return fittedCapability(JohnsonDistribution(p), limits);
}

}  // namespace orva
