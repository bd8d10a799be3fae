// The fit of Johnson's unbounded family SU (Johnson, N.L. (1949), Biometrika
// 36, 149–176), z = γ + η·asinh((x − ε)/λ), by moments: the user gives γ and
// η, read from the SU tables under √β1 and β2; λ and ε give the distribution
// the sample's standard deviation and mean. With Ω = γ/η and ω = exp(1/η²),
// the SU distribution has
//   mean      ε − λ·√ω·sinh(Ω),
//   variance  λ²/2·(ω − 1)·(ω·cosh(2Ω) + 1).
//
// The sub-panel's label "Calcola e Grafica la Distribuzione"
// (OrvaApp::Label11_Click) reads γ and η into Gam and Eta, calls ParametriSU
// and GrigliaSU and draws the density (DistribSU) over the histogram.
#pragma once

#include "core/state.h"
#include "johnson/curve_grid.h"

namespace orva {

// Lam = DevStd / (0.5·(ω − 1)·(1 + ω·(e^(2Ω) + e^(−2Ω))/2))^0.5 and
// Eps = ValMedio + Lam·ω^0.5·(e^Ω − e^(−Ω))/2, from Gam and Eta of the state.
// Faults: Eta = 0 (division by zero); Eta so small that 1/Eta² exceeds the
// range of the exponential (overflow); Eta so large that ω rounds to 1
// (division by zero).
void ParametriSU(AnalysisState& s);

// Sets Passo = DevStd·10/1000 (32 bits) and returns the grid over ±5 standard
// deviations about the mean: about 1001 points.
GrigliaCurva GrigliaSU(AnalysisState& s);

}  // namespace orva
