// The histogram of the class table and the normal curve drawn over it.
#pragma once

#include "charts/chart_surface.h"
#include "core/state.h"

namespace orva {

// Istogramma: clears the chart and draws the base line, one bar per class,
// and the markers "L", "U" (specification limits) and "Xm" (mean). The window
// width is divided into MargineClassi + NumClassi class widths; the bars take
// NumClassi of them, half of the rest stays free on each side. Sets ScalaX
// (twips per data unit), MargineX (x of ValMin) and AreaIstogramma. A shown
// window is brought to the front; a hidden one stays hidden.
// Faults: Ampiezza = 0 (division by zero), MargineClassi + NumClassi = 0
// (division by zero) or beyond 16 bits (overflow), NumClassi larger than the
// last class table (index out of range).
void Istogramma(AnalysisState& s, ChartSurface& chart);

// The next abscissa of a curve's walk: x + step. Faults: a step that does not
// move x (invalid operation), so that no walk can run for ever.
double nextX(double x, float step);

// DistrNorm: the normal curve of ValMedio and DevStd, in blue, over ±5
// standard deviations in steps of DevStd/100, scaled so that the area under
// the drawn curve equals the area of the bars of the last histogram.
// Faults: DevStd = 0 (division by zero), a zero total area (ScalaX = 0).
void DistrNorm(AnalysisState& s, ChartSurface& chart);

}  // namespace orva
