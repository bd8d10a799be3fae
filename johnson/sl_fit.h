// The fit of Johnson's log-normal family SL (Johnson, N.L. (1949), Biometrika
// 36, 149–176), z = γ + η·ln(x − ε), by one of two methods:
//  - ε known: η and γ from the mean m and standard deviation s of ln(x − ε)
//    over the data, η = 1/s and γ = −m/s;
//  - ε unknown: all three from the 5%, 50% and 95% points of the grouped data,
//    so that the fitted distribution passes through them (its median at x50):
//      η = z / ln((x95 − x50)/(x50 − x5)),
//      γ = η·ln((1 − e^(−z/η))/(x50 − x5)),
//      ε = x50 − e^(−γ/η),   z = 1.645.
//
// The sub-panel's label "Calcola e Grafica la Distribuzione"
// (OrvaApp::Label13_Click) chooses the method with EpsSLNoto, calls
// ParametriSLDaEps or ParametriSLDaPercentili and, only when that succeeds,
// stores ε, η and γ; then it calls GrigliaSL and draws the density
// (DistribSL) over the histogram.
#pragma once

#include <string>

#include "core/state.h"
#include "johnson/curve_grid.h"
#include "johnson/percentile_search.h"

namespace orva {

// Whether the ε field gives ε: any text but exactly "", " " or "  " (three
// blanks are a known ε of 0).
bool EpsSLNoto(const std::string& testo);

// The three parameters of an SL fit, z = γ + η·ln(x − ε).
struct ParametriSL {
    double eps = 0, eta = 0, gam = 0;
};

// From ε as typed: 0 becomes −1e-7; then, in data order, whenever the 32-bit
// ε is not below a datum x, ε is lowered to x − x·1e-7 (terms added before
// keep the ε they were added with), and ln(x − ε) is added to S1 and its
// square to S2. Then s = ((N·S2 − S1²)/((N − 1)·N))^0.5 with (N − 1)·N in 32
// bits, m = S1/N, γ = −m/s, η = 1/s; ε is the last one the loop used.
// Faults: a datum at or below a non-positive ε (the lowering cannot pass it:
// logarithm of a number that is not positive); N = 1 or no spread after the
// shift (division by zero, or the square root of a rounding below 0).
ParametriSL ParametriSLDaEps(const AnalysisState& s, double eps);

// η, γ and ε from the three points.
// Faults: x95 − x50 ≤ x50 − x5 (a logarithm of a number that is not positive,
// or a division by zero).
ParametriSL ParametriSLDaPercentili(const PuntiPercentili& x);

// Sets Passo = (DevStd·10 + ValMedio − Eps)/1000 (32 bits) and returns the
// grid from Eps + Passo to ValMedio + 10·DevStd: about 1000 points.
GrigliaCurva GrigliaSL(AnalysisState& s);

}  // namespace orva
