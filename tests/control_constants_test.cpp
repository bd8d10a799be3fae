// The constants of control charts: d2, d3 and c4 against the published table
// to its printed digits, against their closed forms where there is one, and
// d2 of large subgroups against a second, independent integral.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "control/constants.h"
#include "control/subgroups.h"
#include "core/fault.h"

namespace orva {
namespace {

// Montgomery, D.C. (2009), "Introduction to Statistical Quality Control", 6th
// ed., Wiley, Appendix VI, "Factors for constructing variables control
// charts" (the same digits as ASTM E2587): n, d2, d3 (three decimals), c4
// (four decimals).
struct TableRow {
    long n;
    double d2, d3, c4;
};
constexpr TableRow kAppendixVI[] = {
    {2, 1.128, 0.853, 0.7979},  {3, 1.693, 0.888, 0.8862},  {4, 2.059, 0.880, 0.9213},
    {5, 2.326, 0.864, 0.9400},  {6, 2.534, 0.848, 0.9515},  {7, 2.704, 0.833, 0.9594},
    {8, 2.847, 0.820, 0.9650},  {9, 2.970, 0.808, 0.9693},  {10, 3.078, 0.797, 0.9727},
    {11, 3.173, 0.787, 0.9754}, {12, 3.258, 0.778, 0.9776}, {13, 3.336, 0.770, 0.9794},
    {14, 3.407, 0.763, 0.9810}, {15, 3.472, 0.756, 0.9823}, {16, 3.532, 0.750, 0.9835},
    {17, 3.588, 0.744, 0.9845}, {18, 3.640, 0.739, 0.9854}, {19, 3.689, 0.734, 0.9862},
    {20, 3.735, 0.729, 0.9869}, {21, 3.778, 0.724, 0.9876}, {22, 3.819, 0.720, 0.9882},
    {23, 3.858, 0.716, 0.9887}, {24, 3.895, 0.712, 0.9892}, {25, 3.931, 0.708, 0.9896},
};

double rounded(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

TEST(ControlConstants, AgreeWithThePublishedTableToItsPrintedDigits) {
    for (const TableRow& row : kAppendixVI) {
        SCOPED_TRACE("n = " + std::to_string(row.n));
        EXPECT_DOUBLE_EQ(rounded(d2(row.n), 3), row.d2);
        // The table's d3 was rounded to three decimals from four: d3(19) =
        // 0.733481 became 0.7335 and then 0.734. So d3 is within 0.55 of a
        // unit of the third decimal rather than rounding to it.
        EXPECT_NEAR(d3(row.n), row.d3, 0.00055);
        EXPECT_DOUBLE_EQ(rounded(c4(row.n), 4), row.c4);
    }
}

TEST(ControlConstants, ClosedForms) {
    const double pi = std::numbers::pi;
    // The range of two values is |X₁ − X₂|, half-normal of scale √2.
    EXPECT_EQ(d2(2), 2 / std::sqrt(pi));
    EXPECT_NEAR(d3(2), std::sqrt(2 - 4 / pi), 1e-15);
    // E[W] for three values is 3/√π (Tippett 1925); the quadrature gives it.
    EXPECT_NEAR(d2(3), 3 / std::sqrt(pi), 1e-13);
    // c4(2) = √(2/π), c4(3) = √π/2.
    EXPECT_NEAR(c4(2), std::sqrt(2 / pi), 1e-15);
    EXPECT_NEAR(c4(3), std::sqrt(pi) / 2, 1e-15);
    // Far out c4 → 1 − 1/(4n) and stays finite where Γ itself overflows.
    EXPECT_NEAR(c4(100000), 1 - 1 / 400000.0, 1e-10);
    // The median of |X₁ − X₂|: √2·Φ⁻¹(3/4), printed as 0.9539.
    EXPECT_NEAR(medianMovingRangeDivisor(), 0.95387255, 1e-8);
}

// d2(n) = 2·E[X(n)] = 2n·∫ x φ(x) Φ(x)ⁿ⁻¹ dx, by Simpson's rule in long
// double on [−12, 12]: another integrand than the distribution function of
// the range that d2() integrates.
long double d2FromLargestValue(long n) {
    const int steps = 40000;
    const long double a = -12, b = 12, h = (b - a) / steps;
    long double sum = 0;
    for (int i = 0; i <= steps; ++i) {
        const long double x = a + h * i;
        const long double phi = std::exp(-x * x / 2) / std::sqrt(2 * std::numbers::pi_v<long double>);
        const long double cdf = 0.5L * std::erfc(-x / std::numbers::sqrt2_v<long double>);
        const long double f = x * phi * std::pow(cdf, static_cast<long double>(n - 1));
        sum += f * (i == 0 || i == steps ? 1 : i % 2 == 1 ? 4 : 2);
    }
    return 2 * n * sum * h / 3;
}

TEST(ControlConstants, LargeSubgroupsAgreeWithAnIndependentIntegral) {
    for (long n : {50L, 100L, 1000L, 100000L}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        EXPECT_NEAR(d2(n), static_cast<double>(d2FromLargestValue(n)), 1e-9);
        // The range's spread shrinks slowly as n grows, and stays positive.
        EXPECT_LT(d3(n), d3(25));
        EXPECT_GT(d3(n), 0.3);
    }
    EXPECT_GT(d3(1000), d3(100000));
}

TEST(ControlConstants, FewerThanTwoValuesIsAFault) {
    EXPECT_THROW(d2(1), Fault);
    EXPECT_THROW(d3(0), Fault);
    EXPECT_THROW(c4(1), Fault);
}

}  // namespace
}  // namespace orva
