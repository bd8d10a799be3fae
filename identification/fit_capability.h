// Process capability under any fitted distribution, for the capability
// window's further column ("Usa nella capacità"): the parts per million below
// and above the specification limits from the fit's distribution function,
// Pp and Ppk by the percentile method of ISO 22514-2 (capability/
// fitted_capability.h), and for the Box–Cox row also the normal indices of
// the data and the limits transformed with λ rounded to the nearest 0.5,
//   T(x) = (x^λ − 1)/λ, or ln x for λ = 0
// (capability/normal_capability.h: Cp, Cpk with σ within, Pp, Ppk with σ
// overall, and their intervals). A limit can be transformed when it is
// positive, or 0 with λ > 0 (T(0) = −1/λ); otherwise that side is left out.
// The indices are taken on T(x/g), g the fit's geometric mean: T(x) =
// g^λ·T(x/g) + T(g) is the same transformation moved and scaled, so the
// indices are the same, and the powers of values near g keep their digits.
#pragma once

#include <optional>
#include <vector>

#include "capability/fitted_capability.h"
#include "capability/normal_capability.h"
#include "capability/study.h"
#include "identification/distribution.h"
#include "identification/identify.h"

namespace orva {

struct FitCapabilityInput {
    DistributionFit fit;
    double lambdaRounded = 1;    // Box–Cox: the transformation offered
    std::vector<double> values;  // in file order, for σ within of the Box–Cox indices
    CapabilityLimits limits;
    double confidencePercent = 95;
};

struct BoxCoxCapability {
    double lambda = 1;             // the rounded λ
    CapabilityLimits limits;       // T of the limits that can be transformed (no target)
    bool lowerLeftOut = false;     // a lower limit was given but cannot be transformed
    bool upperLeftOut = false;
    Sigmas sigmas;                 // of T(x/g)
    NormalIndices indices;
    Ppm expected;                  // normal, from σ overall of T(x/g)
};

struct FitCapability {
    FittedCapability capability;
    std::optional<BoxCoxCapability> boxCox;  // the Box–Cox row only
};

// At least one limit; values positive for the Box–Cox row.
FitCapability capabilityUnderFit(const FitCapabilityInput& in);

// The capability under a fitted row of the identification, against the
// limits and confidence level of a capability study's input.
FitCapability capabilityUnderRow(const FitRow& row, const CapabilityInput& in);

// Whether a limit can be transformed by T with this λ.
bool boxCoxTransformable(double limit, double lambda);

}  // namespace orva
