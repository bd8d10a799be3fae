// What the charts drawn from an analysis's result share for their axes and
// labels: the width of a text in the window's font, estimated, and round
// steps between ticks.
#pragma once

#include <string>

namespace orva {

// An estimate of a text's width in twips in the window's font (8 points,
// about 5.5 pixels a character at 96 dpi), to centre a label under its tick
// and keep it inside the chart.
float estimatedTextWidth(const std::string& text);

// A round step for about `ticks` ticks over `span`: 1, 2 or 5 times a power of ten.
double niceStep(double span, int ticks);

}  // namespace orva
