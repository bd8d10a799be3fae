// The confidence limits of the mean and of the standard deviation
// (CalcLimDiConf): for a sample of N values at the confidence level C (in
// percent), with ν = N − 1 and α2 = (100 − C)/2 percent in each tail,
//   N ≤ 30:  ValMedio ∓ tq·DevStd/√N,  DevStdMax = √(ν·DevStd²/cq),
//   N > 30:  ValMedio ∓ zq·DevStd/√N,  DevStdMax = DevStd/(1 − zq/√(2N)),
// with tq the upper α2 point of Student's t with ν degrees of freedom, cq the
// lower α2 point of chi-square with ν degrees of freedom and zq the upper α2
// point of the standard normal. The quantiles are exact (Boost.Math), not read
// off a numerically integrated density: integrating the t density over
// [−5, 5] only, as the panel once did, gives 2.254 instead of 2.262 at N = 10
// and 3.669 instead of 12.706 at N = 2.
#pragma once

#include "core/state.h"

namespace orva {

// The three quantiles as the panel keeps them (32-bit values).
// Faults: ν = 0 (division by zero) or ν < 0 (invalid operation), as the
// Student density they stand for cannot be formed; a level that leaves no
// tail (α2 ≤ 0, overflow) or a negative tail (invalid operation).
float QuantileT(double nu, double alpha2);        // upper α2% point of t(ν)
float QuantileChi2Inf(double nu, double alpha2);  // lower α2% point of χ²(ν)
float QuantileNormale(double alpha2);             // upper α2% point of N(0, 1)

// Whether the level C (percent, 0 < C < 100) gives an upper limit of the
// standard deviation for NumDati values: for N > 30 the large-sample limit
// DevStd/(1 − zq/√(2N)) exists only while zq < √(2N), which fails for levels
// within about 3e-13 of 100 at N = 31 (at N = 150, for none that a 64-bit
// level can hold). For N ≤ 30 it always exists. The panel refuses a level
// for which it does not, before computing anything.
bool DevStdMaxEsiste(const AnalysisState& s, double livello);

// Writes ValMedioInf, ValMedioSup and DevStdMax for the level C (percent),
// from NumDati, ValMedio and DevStd. For N > 30 it also leaves in AreaCum the
// area of the standard normal density over [−5, 5], the total against which
// the normal quantile used to be searched; for N ≤ 30 AreaCum is untouched.
// The caller has checked 0 < C < 100 (PercentualeAmmessa) and DevStdMaxEsiste.
// Faults: N ≤ 1 (see the quantiles); N > 30 with zq ≥ √(2N) (invalid
// operation rather than a negative or infinite standard deviation); a result
// beyond the 32-bit range.
void LimitiMediaDevStd(AnalysisState& s, double livello);

}  // namespace orva
