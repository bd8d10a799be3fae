// The Anderson–Darling test of normality with the mean and the standard
// deviation estimated from the sample (Stephens' "case 3"):
//   A² = −N − (1/N)·Σ (2i − 1)·[ln Φ(u_i) + ln(1 − Φ(u_{N+1−i}))],
//   u_i = (x_(i) − x̄)/s, s with divisor N − 1,
//   A*² = A²·(1 + 0.75/N + 2.25/N²),
// and the p-value from A*² by the four-piece formula of D'Agostino, R.B. and
// Stephens, M.A. (1986), "Goodness-of-Fit Techniques", Marcel Dekker, Table
// 4.9. The Johnson search runs the test on a hundred transformations of the
// same sorted values, so the sum is evaluated in runs of values that share one
// polynomial piece of ln Φ (see anderson_darling.cpp).
#pragma once

#include <span>

namespace orva {

// The p-value pieces are fitted to samples of 8 values or more (the bound
// that R's nortest::ad.test enforces for the same formula).
constexpr long kMinValuesAndersonDarling = 8;

struct AndersonDarling {
    double A2 = 0;          // A²
    double A2adjusted = 0;  // A*²
    double p = 0;           // p-value from A*²
};

// ln Φ(u) for every finite u, to about 1e-15 relative: the logarithm of erfc
// on the lower side, log1p of the upper tail on the upper side, and the
// asymptotic series of Mills' ratio below u = −37, where Φ nears the end of
// the double range (Abramowitz and Stegun 26.2.12).
double logPhi(double u);

// A² of the values w, sorted ascending, standardised as u_i = (w_i − mean)/sd.
// The values must be finite and sd > 0.
double andersonDarlingA2(std::span<const double> sortedW, double mean, double sd);

// A*² = A²·(1 + 0.75/N + 2.25/N²).
double andersonDarlingAdjusted(double a2, long n);

// The p-value of A*² (D'Agostino and Stephens 1986, Table 4.9):
//   A*² < 0.2:          1 − exp(−13.436 + 101.14·A*² − 223.73·A*⁴)
//   0.2 ≤ A*² < 0.34:   1 − exp(−8.318 + 42.796·A*² − 59.938·A*⁴)
//   0.34 ≤ A*² < 0.6:   exp(0.9177 − 4.279·A*² − 1.38·A*⁴)
//   0.6 ≤ A*² < 10:     exp(1.2937 − 5.709·A*² + 0.0186·A*⁴)
// From A*² = 10 on, where the last parabola leaves the range it was fitted to
// and would turn upwards, the p-value stays at its value at 10, 3.7e-24 (as
// R's nortest::ad.test does).
double andersonDarlingP(double a2adjusted);

// Mean and standard deviation (divisor N − 1) of the values, by two passes.
struct MeanSd {
    double mean = 0;
    double sd = 0;
};
MeanSd meanSd(std::span<const double> values);

// The whole test on values sorted ascending (N ≥ 2, not all equal).
AndersonDarling andersonDarling(std::span<const double> sorted);

}  // namespace orva
