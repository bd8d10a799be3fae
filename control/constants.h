// The constants of control charts for subgroups of n values from a normal
// process, computed rather than copied from rounded tables:
//   d2(n) = E[W]/σ and d3(n) = sd[W]/σ, W the range of n normal values,
//   c4(n) = E[s]/σ, s the sample standard deviation of n normal values.
//
// d2 by quadrature of the distribution function of the range (Tippett, L.H.C.
// (1925), "On the extreme individuals and the range of samples taken from a
// normal population", Biometrika 17, 364–387):
//   d2(n) = ∫ [1 − Φ(x)ⁿ − (1 − Φ(x))ⁿ] dx over the real line;
// d3 from the density of the range (David, H.A. and Nagaraja, H.N. (2003),
// "Order Statistics", 3rd ed., Wiley, §2.2):
//   f(w) = n(n − 1) ∫ φ(x) φ(x + w) [Φ(x + w) − Φ(x)]ⁿ⁻² dx,
//   d3(n)² = ∫ w² f(w) dw − d2(n)²;
// c4 from the chi distribution of (n − 1)s²/σ² (Montgomery, D.C. (2009),
// "Introduction to Statistical Quality Control", 6th ed., Wiley, §6.3.1):
//   c4(n) = √(2/(n − 1)) · Γ(n/2) / Γ((n − 1)/2).
// d2(2) = 2/√π and d3(2) = √(2 − 4/π) exactly (the range of two values is
// |X₁ − X₂|, a half-normal of scale σ√2). The published tables (ASTM E2587,
// Montgomery's Appendix VI) print these to three or four decimals; the tests
// check the computed values against them.
#pragma once

namespace orva {

// n ≥ 2 values in a subgroup (a smaller n is an invalid-operation fault).
// Thread-safe; d2 and d3 of one n are computed once (a few milliseconds of
// quadrature) and kept.
double d2(long n);
double d3(long n);
double c4(long n);

}  // namespace orva
