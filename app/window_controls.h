// Declaring the window of an analysis beyond the panels into the controls
// model, and reading its fields: the pieces every controller's declare() and
// input() share.
#pragma once

#include <optional>
#include <string>

#include "app/forms.h"

namespace orva {

// A secondary window of `width` by `height` twips, not yet made nor shown
// (its menu entry makes and shows it).
void declareWindow(Forms& forms, const std::string& name, const std::string& caption, int width, int height);

// A control of that window; fields the user types into are not read-only.
void declareControl(Forms& forms, const std::string& window, std::string name, ControlKind kind, std::string caption,
                    bool readOnly = true);

// An optional number from a field: nothing when it is empty; when its text
// is no number, `problem` says so (unless it already holds a sentence).
void readOptionalNumber(const Forms& forms, const std::string& control, const char* what, std::optional<double>& into,
                        std::string& problem);

}  // namespace orva
