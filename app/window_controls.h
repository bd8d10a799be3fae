// Reading the fields of an analysis beyond the panels: the piece every
// controller's input() shares. (Its window and controls are declared by
// AnalysisController::declareWindow and declareControl.)
#pragma once

#include <optional>
#include <string>

#include "app/forms.h"

namespace orva {

// An optional number from a field: nothing when it is empty; when its text
// is no number, `problem` says so (unless it already holds a sentence).
void readOptionalNumber(const Forms& forms, const std::string& control, const char* what, std::optional<double>& into,
                        std::string& problem);

}  // namespace orva
