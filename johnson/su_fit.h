// The fit of Johnson's unbounded family SU (Johnson, N.L. (1949), Biometrika
// 36, 149–176), z = γ + η·asinh((x − ε)/λ), by moments: the user gives γ and
// η, read from the SU tables under √β1 and β2; λ and ε give the distribution
// the sample's standard deviation and mean. With Ω = γ/η and ω = exp(1/η²),
// the SU distribution has
//   mean      ε − λ·√ω·sinh(Ω),
//   variance  λ²/2·(ω − 1)·(ω·cosh(2Ω) + 1).
//
// The sub-panel's label "Calcola e Grafica la Distribuzione"
// (OrvaApp::Label11_Click) reads γ and η, refuses an η that EtaSUAmmesso
// does not accept, calls ParametriSU and only then stores γ, η, λ and ε, and
// calls GrigliaSU and draws the density (DistribSU) over the histogram.
#pragma once

#include "core/state.h"
#include "johnson/curve_grid.h"

namespace orva {

// Whether η gives a distribution: η > 0 (a typed 0, an empty field or a
// negative value is refused before anything is computed).
bool EtaSUAmmesso(double eta);
// The sentence the sub-panel shows in place of a fit when it is not.
extern const char* const kEtaNonPositivo;

// The scale and location of an SU fit.
struct ScalaSU {
    double lam = 0, eps = 0;
};

// λ = DevStd / (0.5·(ω − 1)·(1 + ω·(e^(2Ω) + e^(−2Ω))/2))^0.5 and
// ε = ValMedio + λ·ω^0.5·(e^Ω − e^(−Ω))/2, for γ and η as typed and the
// mean and standard deviation of the state.
// Faults: η so small that 1/η² exceeds the range of the exponential
// (overflow); η so large that ω rounds to 1 (division by zero).
ScalaSU ParametriSU(const AnalysisState& s, double gam, double eta);

// Sets Passo = DevStd·10/1000 (32 bits) and returns the grid over ±5 standard
// deviations about the mean: about 1001 points.
GrigliaCurva GrigliaSU(AnalysisState& s);

}  // namespace orva
