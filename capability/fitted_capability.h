// Capability from a fitted distribution (a Johnson one here, any one the
// identification window fits): the parts per million
// outside the specification limits, from the distribution function at the
// limits (Φ of the transformed limit, no sums over a grid), and Pp, Ppk by the
// percentile method of ISO 22514-2:2017, "Statistical methods in process
// management — Capability and performance — Part 2", where the 0.135%, 50%
// and 99.865% points of the distribution take the places of μ − 3σ, μ and
// μ + 3σ:
//   Pp  = (USL − LSL)/(X99.865 − X0.135)
//   PPU = (USL − X50)/(X99.865 − X50),  PPL = (X50 − LSL)/(X50 − X0.135)
//   Ppk = the smaller of PPL and PPU that exist.
#pragma once

#include <optional>

#include "capability/normal_capability.h"
#include "johnson/transform.h"

namespace orva {

// Pp, PPL, PPU and Ppk of the percentile method from the three points; an
// index is none where a limit or a point it needs is missing, or where its
// two points coincide.
struct PercentileIndices {
    std::optional<double> pp, ppl, ppu, ppk;
};
PercentileIndices percentileIndices(std::optional<double> x00135, std::optional<double> x50,
                                    std::optional<double> x99865, const CapabilityLimits& limits);

struct FittedCapability : PercentileIndices {
    Ppm expected;
    double x00135 = 0, x50 = 0, x99865 = 0;  // the three points of the method
};

// Under any fitted distribution: capability/fitted_distribution.h.
// p must be valid (johnsonValid).
FittedCapability fittedCapability(const JohnsonParams& p, const CapabilityLimits& limits);

}  // namespace orva
