// The figures of a capability study as JSON numbers, as the report's step
// "capability" gives them under "values", and the sentence of each refusal
// of its input. The capability window's controller and the summary of many
// characteristics both write them here, so that a row of the summary is
// the report's `values` for the same file and limits.
#pragma once

#include <optional>
#include <string>

#include "app/analysis_controller.h"
#include "capability/study.h"

namespace orva {

// N, mean, the two σ, the indices with their intervals, the parts per
// million, the Anderson–Darling test and the automatic Johnson fit, in the
// report's order and in full precision; null where a figure does not exist.
// The Johnson panel's column, which of the two Johnson fits A² prefers and
// the further columns are the window's own (CapabilityController::values
// adds them).
Json capabilityValues(const CapabilityStudy& study);

// A figure that may not exist: the number, or null.
Json optionalValue(const std::optional<double>& v);
// {"below", "above", "total"} of parts per million, a side without its limit null.
Json ppmValues(const Ppm& p);

// The nonparametric column's figures: the three points of the data, Pp, Ppk.
Json nonparametricValues(const NonparametricCapability& c);

// The figures of one Johnson column (family, parameters, parts per million,
// Pp, Ppk), or null.
Json johnsonColumnValues(const std::optional<JohnsonColumn>& column);

// The one Italian sentence of a refused input; "" for None.
std::string capabilityRefusalSentence(CapabilityRefusal refusal);

}  // namespace orva
