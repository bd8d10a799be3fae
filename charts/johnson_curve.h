// A fitted Johnson density over the histogram: its sums over the tracing grid
// (the whole, and the shares beyond the specification limits) and its curve,
// scaled so that the area under the drawn curve equals the area of the bars.
#pragma once

#include "charts/chart_surface.h"
#include "core/state.h"
#include "johnson/curve_grid.h"

namespace orva {

// Sums of ScalaX·Y·Passo over the grid: all of it, the points whose X
// (rounded to 32 bits) lies below LimInfSpec, and those above LimSupSpec.
struct AreeCurva {
    double totale = 0, inferiore = 0, superiore = 0;
    // The shares beyond the limits, per cent of the whole.
    double percentoInferiore() const;
    double percentoSuperiore() const;
};

// The area pass over the grid, then the drawing pass: Punto on the base line
// at `inizio` (the curve's start on the data axis), then LineaA in blue to
// every grid point, at the height AreaIstogramma·Y/A above the base line, the
// window's height read afresh for each point. Uses ScalaX, MargineX and
// AreaIstogramma of the histogram drawn last.
// Faults: those of the density; a zero total (division by zero); a step that
// does not move X (invalid operation).
AreeCurva CurvaJohnson(AnalysisState& s, ChartSurface& chart, DensitaJohnson densita, double inizio,
                       const GrigliaCurva& griglia);

}  // namespace orva
