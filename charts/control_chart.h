// Control charts on a chart surface, in twips like every chart of the
// program: the chart of location above the chart of spread, each with its
// centre line, its control limits named at the right, its points in file
// order and the failures of the run tests marked in red with their tests'
// numbers.
//
// However many points a chart has, it draws at most what its width can show:
// where there are more points than pixel columns (15 twips at 96 dpi), each
// column gets the line from the last point of the column before to its first
// point and the stroke from its lowest to its highest point, so that every
// extreme stays on the chart; the failing points are always drawn one by one.
// The data and the figures stay whole; only the drawing is thinned.
#pragma once

#include <string>

#include "charts/chart_surface.h"
#include "control/control_chart.h"

namespace orva {

inline constexpr Rgb kControlPointColour{0, 0, 160};
inline constexpr Rgb kControlCentreColour{0, 130, 0};
inline constexpr Rgb kControlLimitColour{200, 0, 0};
inline constexpr Rgb kControlFailureColour{220, 0, 0};

// A rectangle of the surface, in twips.
struct ChartArea {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The titles of the two charts of a pair ("Carta X̄", "Carta R", …).
std::string locationTitle(ChartPair pair);
std::string spreadTitle(ChartPair pair);

// Draws one chart of the pair in `area`: its points from `first` (counted
// from 0) to the end, numbered from first + 1, with the failures of that
// chart among them.
void drawControlSeries(ChartSurface& chart, const ChartArea& area, const ControlChart& c, ChartKind kind,
                       std::size_t first = 0);

// Clears the surface and draws the pair on its whole size.
void drawControlCharts(const ControlChart& c, ChartSurface& chart);

}  // namespace orva
