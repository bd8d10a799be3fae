// The limits of a normal population (Command6): between which limits lies at
// least the share P of the population, and at most which share falls outside
// the specification limits, with the confidence of the limits of the mean and
// of the standard deviation. The lower limits and the share below LimInfSpec
// come from the normal distribution of mean ValMedioInf, the upper ones from
// that of mean ValMedioSup, both with the standard deviation DevStdMax: the
// worst case the confidence interval allows on each side.
//
// The four limits are the normal quantiles in closed form (a walk over a grid
// of ±5 standard deviations cannot reach a share above 99.99995%, and gave
// every limit as 0 for one). The shares outside the specification limits are
// sums over a grid of step h = DevStdMax / NumPassi (a 32-bit value) of
// h·φ(x; m), with
//   φ(x; m) = exp(−(x − m)² / (2·DevStdMax²)) / (DevStdMax·√(2·PiGreco)),
// x − m taken in 32 bits. Positions are 64-bit (limits/grid.h).
#pragma once

#include "core/state.h"

namespace orva {

// φ(x; m) for the DevStdMax and PiGreco of the state, its two constants
// 2·DevStdMax² and DevStdMax·√(2·PiGreco) formed once.
// Faults: DevStdMax = 0 (division by zero, at the first evaluation).
class DensitaLimiti {
public:
    DensitaLimiti(const AnalysisState& s, double m);
    double operator()(double x) const;

private:
    double m_, dueVarianze_, normalizzazione_;
};

// The standard normal deviates that leave t2 = (100 − P)/200 and
// t1 = (100 − P)/100 below them, for the share P (percent, 0 < P < 100):
// z(t2), at most 0, and z(t1), each from the side where its probability is
// small, so that neither rounds to an infinite deviate.
struct DeviateCode {
    double bilaterale = 0, unilaterale = 0;
};
DeviateCode DeviateDelleCode(double quota);

// The four limits, for the share P (percent, 0 < P < 100, checked by the
// caller). With t2 = (100 − P)/200, t1 = (100 − P)/100 and z(t) = Φ⁻¹(t):
//   LimConfInfBil  = ValMedioInf + z(t2)·DevStdMax,
//   LimConfInfUnil = ValMedioInf + z(t1)·DevStdMax,
//   LimConfSupBil  = ValMedioSup − z(t2)·DevStdMax,
//   LimConfSupUnil = ValMedioSup − z(t1)·DevStdMax,
// each stored as a 32-bit field: exactly t2 (t1) of the worst-case normal
// curve of its side lies beyond it.
// Faults: a limit beyond the 32-bit range (overflow).
void LimitiPopolazioneNormale(AnalysisState& s, double quota);

// The shares (fractions, not percent) outside the specification limits:
//  - inf: the sum of h·φ(x; ValMedioInf) for x = start, start + h, ... while
//    x ≤ LimInfSpec, from start = ValMedioInf − 5·DevStdMax (0 when
//    LimInfSpec lies below the start);
//  - sup: the sum of h·φ(x; ValMedioSup) for x = LimSupSpec, LimSupSpec + h,
//    ... up to ValMedioSup + 5·DevStdMax (0 when LimSupSpec lies above it).
// Grid points where φ is exactly 0 in 64 bits are not visited, which changes
// neither sum: a limit left at 0 for data near 100000 costs no more than any
// other.
struct QuoteFuori {
    double inf = 0, sup = 0;
};
QuoteFuori QuoteFuoriSpecifica(const AnalysisState& s);

}  // namespace orva
