// What a fit hands to the drawing of its density: the grid the curve is
// traced on, and the density itself. Each fit sets up its own grid (GrigliaSB,
// GrigliaSU, GrigliaSL) and names its density (DistribSB, DistribSU,
// DistribSL); the chart of the fit walks them (charts/johnson_curve.h).
#pragma once

#include "core/state.h"

namespace orva {

// The tracing grid: X from `da`, advanced by repeated addition of Passo (set
// by the caller) for as long as it does not pass `a`.
struct GrigliaCurva {
    double da = 0, a = 0;
};

// The density at X into Y: DistribSB, DistribSU or DistribSL.
using DensitaJohnson = void (*)(AnalysisState&);

}  // namespace orva
