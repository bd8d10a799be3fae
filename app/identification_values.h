// The figures of the identification as JSON, where more than its own step
// gives them: a fit's parameters as the step "identify" names them, the
// best-ranked fit of a summary row, and the capability under a fit as the
// capability window's column "Distribuzione identificata" gives it (the
// capability step's `values.fitted`, and a summary row's "fitted").
#pragma once

#include "app/analysis_controller.h"
#include "identification/fit_capability.h"
#include "identification/identify.h"

namespace orva {

// {"family" (Johnson rows), then the parameters of shownParameters by their keys}.
Json fitParametersValues(const DistributionFit& fit);

// {"distribution", "parameters"} of a row with a fit; null for none.
Json bestFitValues(const FitRow* best);

// {"distribution", "ppm_expected", "Pp", "Ppk"}, and "box_cox" for the
// Box–Cox row: {"lambda_rounded", "lsl", "usl", "Cp", "Cpk", "Pp", "Ppk"}.
Json fittedCapabilityValues(Distribution distribution, const FitCapability& c);

}  // namespace orva
