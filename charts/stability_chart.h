// The chart of the window "Stabilità della scelta": the point (β1, β2) of
// every resample as a cloud over the regions of the Johnson family selection
// (the drawing of the reference page of the families), the sample's own
// point marked, and how many points fall outside the plane shown.
#pragma once

#include "bootstrap/johnson_stability.h"
#include "charts/chart_surface.h"

namespace orva {

inline constexpr Rgb kStabilityCloudColour{40, 40, 40};
inline constexpr Rgb kStabilitySampleColour{220, 0, 0};

// Clears the surface and draws the result on it.
void drawStabilityChart(const StabilityResult& r, ChartSurface& chart);

}  // namespace orva
