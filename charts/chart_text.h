// Measures shared by the charts of the analyses beyond the panels (the
// capability chart, the control charts, the sixpack): the width of a label in
// the window's font, estimated, and round steps for an axis.
#pragma once

#include <string>

namespace orva {

// An estimate of a character's width in the window's font (8 points, about
// 5.5 pixels at 96 dpi), to centre the axis labels and to keep labels inside.
constexpr float kCharWidth = 90;
// The height of a line of text in that font, in twips.
constexpr float kTextHeight = 200;
// One pixel at 96 dpi, in twips: the width of a pixel column of a chart.
constexpr float kTwipsPerPixel = 15;

// The estimated width of a label in twips; UTF-8 continuation bytes do not
// start a character.
float textWidth(const std::string& text);

// A round step for about `ticks` ticks over `span`: 1, 2 or 5 times a power
// of ten.
double niceStep(double span, int ticks);

// The decimals that tell ticks of that step apart.
int stepDecimals(double step);

}  // namespace orva
