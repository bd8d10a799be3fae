// The chart of the tolerance window, recorded on a chart surface in twips
// like every chart of the program: the histogram of the values, and under
// its value axis one bar per method from its lower to its upper limit
// (normal, distribution-free, Johnson, the identification's best fit), so
// that the methods' limits can be compared with each other and with the data.
#pragma once

#include <span>
#include <string>

#include "charts/chart_surface.h"
#include "tolerance/study.h"

namespace orva {

inline constexpr Rgb kToleranceNormalColour{0, 0, 255};
inline constexpr Rgb kToleranceNonparametricColour{0, 130, 0};
inline constexpr Rgb kToleranceJohnsonColour{200, 0, 0};
inline constexpr Rgb kToleranceBestFitColour{150, 0, 150};

// Clears the surface and draws the result over the values it was computed
// from; the bar of the best fit is named bestFitName.
void drawToleranceChart(const ToleranceResult& r, std::span<const double> values, const std::string& bestFitName,
                        ChartSurface& chart);

}  // namespace orva
