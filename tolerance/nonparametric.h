// Distribution-free tolerance limits: order statistics of the sample that
// hold at least the share P of any continuous population with at least the
// confidence C (Wilks, S.S. (1941), "Determination of sample sizes for
// setting tolerance limits", Annals of Mathematical Statistics 12, 91–96;
// ISO 16269-6:2014, clause 7 and Annex E).
//
// The share of the population between x₍ᵣ₎ and x₍ₛ₎ (r < s) has the beta
// distribution Beta(s − r, N − s + r + 1), whatever the population. So:
//   two-sided, x₍ᵣ₎ to x₍N+1−ᵣ₎: confidence 1 − I_P(N + 1 − 2r, 2r);
//   one-sided, above x₍ᵣ₎ or below x₍N+1−ᵣ₎: confidence 1 − I_P(N + 1 − r, r);
// I the regularized incomplete beta function (Boost.Math's ibetac gives the
// complement without cancellation). Both equal a binomial sum,
// Pr{Binomial(N, P) ≤ N − 2r} and Pr{Binomial(N, P) ≤ N − r}, and fall as r
// grows: the limits are taken at the largest r whose confidence still
// reaches C, the narrowest interval that keeps the promise.
#pragma once

#include <optional>

namespace orva {

enum class ToleranceSides { One = 1, Two = 2 };

// The confidence that the limits at rank r hold at least the share P.
// 1 ≤ r, and 2r ≤ N two-sided, r ≤ N one-sided.
double orderStatisticConfidence(long n, long r, double coverage, ToleranceSides sides);

struct NonparametricLimits {
    long rank = 0;               // r: the lower limit is x₍ᵣ₎, the upper x₍N+1−ᵣ₎
    double achievedConfidence;   // at that r, ≥ C
};

// The largest rank whose confidence reaches C, or none when even r = 1 (the
// smallest and the largest value) falls short.
std::optional<NonparametricLimits> nonparametricLimits(long n, double coverage, double confidence,
                                                       ToleranceSides sides);

// The smallest N for which r = 1 reaches the confidence: what the user needs
// when nonparametricLimits gives none (59 for a one-sided 95%/95%, 93 for a
// two-sided one).
long nonparametricMinimumSize(double coverage, double confidence, ToleranceSides sides);

}  // namespace orva
