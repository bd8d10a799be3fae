// The chart of a capability study, recorded on a chart surface in twips like
// every chart of the program: the histogram of the values as a density, the
// normal curve of the mean and the overall σ, the density of the automatic
// Johnson fit, the specification limits and the target as labelled vertical
// lines, a value axis and an Italian legend. The drawing area is the
// surface's whole size (LarghezzaGrafici by AltezzaGrafici).
#pragma once

#include "capability/study.h"
#include "charts/chart_surface.h"

namespace orva {

// Colours of the chart, so that the window's legend and tests can name them.
inline constexpr Rgb kCapabilityNormalColour{0, 0, 255};
inline constexpr Rgb kCapabilityJohnsonColour{200, 0, 0};
inline constexpr Rgb kCapabilityLimitColour{150, 0, 150};
inline constexpr Rgb kCapabilityTargetColour{0, 130, 0};

// Clears the surface and draws the study on it.
void drawCapabilityChart(const CapabilityStudy& s, ChartSurface& chart);

}  // namespace orva
