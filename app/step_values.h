// The figures of each step of the report's default run as JSON numbers, the
// step's "values" beside its "fields": from the analysis state, from the
// panels' own figures in full precision (app/panel_figures.h) and from the
// p-values of the lines beside their verdicts (OrvaApp::besideFigures), taken
// right after the step, before a later step changes them. Keys are English
// snake_case (N and the like keep their case); a 32-bit field is written as
// the shortest decimal that reads back to the same float; a verdict is true
// when the hypothesis the panel tests is not rejected; null stands for a
// figure that does not exist or that the run did not reach (a fault), and
// {} for a step the panel refused. README.md lists the keys of every step.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/orva_app.h"

namespace orva {

// The values of the step `step` ("open", "chi2", "w", "dprime", "skewness",
// "johnson", "johnson_fit", "limits_normal", "limits_johnson"); none for any
// other step.
std::optional<nlohmann::ordered_json> stepValues(const std::string& step, const OrvaApp& app);

}  // namespace orva
