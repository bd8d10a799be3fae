#include "capability/fitted_capability.h"

#include <algorithm>

namespace orva {

FittedCapability fittedCapability(const DistributionFunctions& f, const CapabilityLimits& limits) {
    FittedCapability r;
    if (limits.lsl) r.expected.below = f.cdf(*limits.lsl) * 1e6;
    if (limits.usl) r.expected.above = f.upperTail(*limits.usl) * 1e6;
    r.expected.total = r.expected.below.value_or(0) + r.expected.above.value_or(0);

    r.x00135 = f.quantile(0.00135);
    r.x50 = f.quantile(0.5);
    r.x99865 = f.quantile(0.99865);
    if (limits.lsl) r.ppl = (r.x50 - *limits.lsl) / (r.x50 - r.x00135);
    if (limits.usl) r.ppu = (*limits.usl - r.x50) / (r.x99865 - r.x50);
    if (limits.lsl && limits.usl) r.pp = (*limits.usl - *limits.lsl) / (r.x99865 - r.x00135);
    if (r.ppl && r.ppu) r.ppk = std::min(*r.ppl, *r.ppu);
    else r.ppk = r.ppl ? r.ppl : r.ppu;
    return r;
}

FittedCapability fittedCapability(const JohnsonParams& p, const CapabilityLimits& limits) {
    return fittedCapability(DistributionFunctions{[&](double x) { return johnsonCdf(p, x); },
                                                  [&](double x) { return johnsonUpperTail(p, x); },
                                                  [&](double q) { return johnsonQuantile(p, q); }},
                            limits);
}

}  // namespace orva
