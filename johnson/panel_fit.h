// The Johnson panel's fits as distributions: the record of the last fit that
// succeeded (AnalysisState::UltimoFit) as the translation's parameters
// (johnson/transform.h), and the shares of a fitted distribution outside the
// specification limits, from its distribution function in closed form,
//   F(x) = Φ(γ + η·g(x))   (Johnson, N.L. (1949), Biometrika 36, 149–176),
// rather than from sums of the density over the tracing grid: a grid step
// wider than the data (λ ≈ 25 for data at 25 ± 0.01) puts every point of the
// data's range into one cell, and a grid that ends ten standard deviations
// out leaves the tails beyond it uncounted.
#pragma once

#include <optional>
#include <string>

#include "core/state.h"
#include "johnson/transform.h"

namespace orva {

// The record of a fit of `famiglia` ("SB", "SU" or "SL") that has just
// succeeded, from the parameters it stored in the state.
FitJohnson RegistroFit(const std::string& famiglia, const AnalysisState& s);

// A recorded fit as the translation's parameters; the panel's SL is
// z = γ + η·ln(x − ε), λ = 1.
JohnsonParams ParametriDelFit(const FitJohnson& fit);

// The last fit that succeeded when it is of the family the panel has chosen
// (JohnsonScelta), none otherwise: the one fit the confidence limits and the
// capability window may use.
std::optional<JohnsonParams> FitDellaFamigliaScelta(const AnalysisState& s);

// The percentages of the fitted distribution below `limInf` and above
// `limSup`: 100·F(limInf) and 100·(1 − F(limSup)), the upper tail taken as
// Φ(−z) so that it keeps its digits far out. A limit at or beyond an end of
// an SB or SL support gives 0 or 100.
// Faults: parameters that do not describe a distribution (η ≤ 0, λ ≤ 0 for
// SB and SU, a value that is not finite): invalid operation.
struct QuoteFit {
    double inferiore = 0, superiore = 0;
};
QuoteFit QuoteFuoriLimiti(const JohnsonParams& p, float limInf, float limSup);

}  // namespace orva
