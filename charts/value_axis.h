// The axis of measured values under a chart (the capability and tolerance
// charts): round values, each label centred under its tick, in twips on a
// chart surface.
#pragma once

#include <functional>
#include <string>

#include "charts/chart_surface.h"

namespace orva {

// An estimate of a text's width in the charts' font (8 points, about 5.5
// pixels a character at 96 dpi), to centre labels and keep them inside.
float chartTextWidth(const std::string& text);

// A round step for about `ticks` ticks over `span`: 1, 2 or 5 times a power of ten.
double niceStep(double span, int ticks);

// Ticks and labels of the round values from lo to hi along the line at
// height `base`, x(v) placing a value.
void drawValueAxis(ChartSurface& chart, double lo, double hi, float base, const std::function<float(double)>& x);

}  // namespace orva
