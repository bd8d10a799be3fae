// A fitted Johnson density over the histogram: its sum over the tracing grid
// and its curve, scaled so that the area under the drawn curve equals the
// area of the bars. (The shares beyond the specification limits come from the
// distribution function, johnson/panel_fit.h, not from this grid.)
#pragma once

#include "charts/chart_surface.h"
#include "core/state.h"
#include "johnson/curve_grid.h"

namespace orva {

// The area pass over the grid (A, the sum of ScalaX·Y·Passo), then the
// drawing pass: Punto on the base line at `inizio` (the curve's start on the
// data axis), then LineaA in blue to every grid point, at the height
// AreaIstogramma·Y/A above the base line, the window's height read afresh for
// each point. Uses ScalaX, MargineX and AreaIstogramma of the histogram drawn
// last. Returns A.
// Faults: those of the density; a zero total (division by zero); a step that
// does not move X (invalid operation).
double CurvaJohnson(AnalysisState& s, ChartSurface& chart, DensitaJohnson densita, double inizio,
                    const GrigliaCurva& griglia);

}  // namespace orva
