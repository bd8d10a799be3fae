// The figures of the capability study as JSON numbers, for the report's step
// "capability" ("values"), in the report's documented layout, null where a
// figure does not exist (Cp of a one-sided study, the Anderson–Darling test
// below 8 values, a Johnson fit that was not found), with the one-sided
// indices CPL, CPU, PPL, PPU besides.
#pragma once

#include <string>

#include "app/orva_app.h"

namespace orva {


// The last study the window showed, as one JSON object on one line; "null"
// when none was shown (the input was refused).
std::string capabilityValuesJson(const OrvaApp& app);

}  // namespace orva
