// The axis of measured values under a chart (the capability and tolerance
// charts): round values, each label centred under its tick, in twips on a
// chart surface.
#pragma once

#include <functional>
#include <string>

#include "charts/chart_surface.h"
#include "charts/chart_text.h"

namespace orva {

// Ticks and labels of the round values from lo to hi along the line at
// height `base`, x(v) placing a value.
void drawValueAxis(ChartSurface& chart, double lo, double hi, float base, const std::function<float(double)>& x);

}  // namespace orva
