#include "capability/fitted_capability.h"

#include <algorithm>

#include "capability/fitted_distribution.h"

namespace orva {

FittedCapability fittedCapability(const FittedDistribution& d, const CapabilityLimits& limits) {
    FittedCapability r;
    if (limits.lsl) r.expected.below = d.cdf(*limits.lsl) * 1e6;
    if (limits.usl) r.expected.above = d.upperTail(*limits.usl) * 1e6;
    r.expected.total = r.expected.below.value_or(0) + r.expected.above.value_or(0);

    r.x00135 = d.quantile(0.00135);
    r.x50 = d.quantile(0.5);
    r.x99865 = d.quantile(0.99865);
    if (limits.lsl) r.ppl = (r.x50 - *limits.lsl) / (r.x50 - r.x00135);
    if (limits.usl) r.ppu = (*limits.usl - r.x50) / (r.x99865 - r.x50);
    if (limits.lsl && limits.usl) r.pp = (*limits.usl - *limits.lsl) / (r.x99865 - r.x00135);
    if (r.ppl && r.ppu) r.ppk = std::min(*r.ppl, *r.ppu);
    else r.ppk = r.ppl ? r.ppl : r.ppu;
    return r;
}

FittedCapability fittedCapability(const JohnsonParams& p, const CapabilityLimits& limits) {
    return fittedCapability(JohnsonDistribution(p), limits);
}

}  // namespace orva
