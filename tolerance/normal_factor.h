// The factor k of a normal tolerance interval x̄ ± k·s (s with divisor
// N − 1) that contains at least the share P of a normal population with
// confidence C, computed exactly, not by the usual approximations.
//
// Two-sided: k solves Odeh's integral (Odeh, R.E. (1978), "Tables of two-sided
// tolerance factors for a normal distribution", Communications in Statistics
// — Simulation and Computation 7(2), 183–201; Eberhardt, K.R., Mee, R.W. and
// Reeve, C.P. (1989), "Computing factors for exact two-sided tolerance limits
// for a normal distribution", Communications in Statistics — Simulation and
// Computation 18(1), 397–413; ISO 16269-6:2014, Annex F):
//   C = √(2N/π) ∫₀^∞ exp(−N·z²/2) · Pr{χ²_ν > ν·r(z)²/k²} dz,   ν = N − 1,
// where r(z) is the half-width of the interval centred at z that holds the
// share P of the standard normal: Φ(z + r) − Φ(z − r) = P. The inner
// probability is the regularized upper incomplete gamma Q(ν/2, ν·r²/(2k²));
// the integral, over t = √N·z, is taken by adaptive Gauss–Kronrod quadrature
// (Boost.Math), r(z) by Newton's method inside its bracket, and k by TOMS 748
// on C(k), which rises with k.
//
// One-sided: k = t'_C(ν, δ)/√N, the C-quantile of the noncentral t
// distribution with ν = N − 1 degrees of freedom and noncentrality
// δ = z_P·√N (Owen, D.B. (1968), "A survey of properties and applications of
// the noncentral t-distribution", Technometrics 10(3), 445–478; ISO
// 16269-6:2014, Annex D), from Boost.Math.
#pragma once

namespace orva {

// The share of a normal population that x̄ ± k·s holds is at least P with
// this confidence: the right side of Odeh's integral. N ≥ 2, 0 < P < 1, k > 0.
double twoSidedConfidence(long n, double coverage, double k);

// The two-sided factor k: N ≥ 2, coverage and confidence in (0, 1).
double twoSidedToleranceFactor(long n, double coverage, double confidence);

// The one-sided factor k: x̄ − k·s lies below the (1 − P)-quantile of the
// population, and x̄ + k·s above its P-quantile, each with confidence C.
double oneSidedToleranceFactor(long n, double coverage, double confidence);

}  // namespace orva
