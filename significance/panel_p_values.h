// The p-values that stand beside the verdicts of the normality and shape
// panels: one figure per test, computed from the statistic the panel shows
// (its full value, not the rounded text), so that the line beside a verdict
// speaks of the very number on the panel. The verdicts stay the panels' own.
//
// Sources:
//  - χ²: the upper tail of the chi-square distribution with the panel's
//    degrees of freedom, Q(df/2, χ²/2) (Boost.Math).
//  - W: Royston, P. (1995), "Remark AS R94: A remark on Algorithm AS 181:
//    The W-test for normality", Applied Statistics 44, 547-551, whose
//    normalising transformation of W is that of Royston, P. (1992),
//    "Approximating the Shapiro-Wilk W-test for non-normality", Statistics
//    and Computing 2, 117-119: for n = 3 the exact p = 6/π·(asin √W − asin √¾);
//    for 4 ≤ n ≤ 11, z = (−ln(γ − ln(1 − W)) − μ)/σ with γ, μ, ln σ
//    polynomials in n; for n ≥ 12, z = (ln(1 − W) − μ)/σ with μ, ln σ
//    polynomials in ln n; p = 1 − Φ(z).
//  - D': the program's own simulated percentage points (tables/d_prime_table.h),
//    interpolated linearly in n between rows, read two-sided: the p of the
//    statistic lies between two of the tabulated tail probabilities.
//  - γ1: D'Agostino, R.B. (1970), "Transformation to normality of the null
//    distribution of g1", Biometrika 57, 679-681, in the form of D'Agostino,
//    R.B., Belanger, A. & D'Agostino, R.B. Jr. (1990), "A suggestion for using
//    powerful and informative tests of normality", The American Statistician
//    44, 316-321 (valid from n = 8); two-sided.
//  - γ2: Anscombe, F.J. & Glynn, W.J. (1983), "Distribution of the kurtosis
//    statistic b2 for normal samples", Biometrika 70, 227-234, in the form of
//    D'Agostino, Belanger & D'Agostino (1990) (valid from n = 20); two-sided.
//
// Each function reads only its arguments: thread-safe.
#pragma once

#include <optional>

namespace orva {

// Why a p-value is missing.
enum class PMissing {
    None,
    NoDegreesOfFreedom,  // χ² with df < 1
    SampleSize,          // n outside the range the method covers
    NotFinite,           // a statistic that is not a finite number
};

struct PValue {
    std::optional<double> p;  // none when `missing` says why
    PMissing missing = PMissing::None;
    // The sample sizes the method covers, for the sentence of a missing p.
    long smallestN = 0, largestN = 0;
};

// χ² of the chi-square panel with its degrees of freedom (NumClassi − 2).
PValue chiSquareP(double chi2, int df);

// W of the W panel for a sample of n values (3 to 5000).
PValue shapiroWilkP(double w, long n);
inline constexpr long kShapiroWilkSmallestN = 3;
inline constexpr long kShapiroWilkLargestN = 5000;

// γ1 = m3/m2^1.5 of n values, two-sided (n ≥ 8).
PValue skewnessP(double gamma1, long n);
inline constexpr long kSkewnessSmallestN = 8;

// γ2 = m4/m2² − 3 of n values, two-sided (n ≥ 20).
PValue kurtosisP(double gamma2, long n);
inline constexpr long kKurtosisSmallestN = 20;

// D' of n values (50 to 2000) against the simulated percentage points.
struct DPrimeRange {
    // The two-sided p lies between `low` and `high` (0 and 1 at the ends):
    // D' beyond the outermost points gives [0, 0.01], between the 10% and
    // the 90% points [0.20, 1].
    double low = 0, high = 1;
    // Normality not rejected at 5% two-sided: D' between the 2.5% and the
    // 97.5% points.
    bool normal = true;
};
struct DPrimeP {
    std::optional<DPrimeRange> range;
    PMissing missing = PMissing::None;
};
DPrimeP dPrimeP(double dPrime, long n);
inline constexpr long kDPrimeSmallestN = 50;
inline constexpr long kDPrimeLargestN = 2000;

}  // namespace orva
