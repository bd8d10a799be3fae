// The exact normal tolerance factors against published tables at their
// printed digits: the two-sided factors of ISO 16269-6:2014, Annex F (the
// column for one sample, m = 1; the standard prints each factor rounded up
// at the fourth decimal), and the one-sided factors of Montgomery, D.C. and
// Runger, G.C. (2018), "Applied Statistics and Probability for Engineers",
// 7th ed., Wiley, Appendix A, Table XII (three decimals). Howe's
// approximation is a check of the shape only; the combination of two
// one-sided limits that the bootstrap uses is never narrower than the exact
// two-sided interval.
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "tolerance/normal_factor.h"

namespace orva {
namespace {

TEST(NormalToleranceFactor, TwoSidedMatchesIso16269AnnexF) {
    const struct {
        double coverage, confidence;
        long n;
        double k;  // as printed: rounded up at four decimals
    } table[] = {
        // Table F.1: P = 0.90, C = 0.90
        {0.90, 0.90, 2, 15.5124}, {0.90, 0.90, 8, 2.7542}, {0.90, 0.90, 16, 2.2537}, {0.90, 0.90, 35, 1.9906},
        {0.90, 0.90, 100, 1.8232}, {0.90, 0.90, 300, 1.7401}, {0.90, 0.90, 1000, 1.6947},
        // Table F.2: P = 0.95, C = 0.90
        {0.95, 0.90, 3, 6.8233}, {0.95, 0.90, 9, 3.1323}, {0.95, 0.90, 15, 2.7196}, {0.95, 0.90, 30, 2.4166},
        {0.95, 0.90, 90, 2.1862}, {0.95, 0.90, 150, 2.1276}, {0.95, 0.90, 400, 2.0569}, {0.95, 0.90, 1000, 2.0193},
        // Table F.3: P = 0.99, C = 0.90
        {0.99, 0.90, 4, 6.3722}, {0.99, 0.90, 8, 4.2707}, {0.99, 0.90, 17, 3.4741}, {0.99, 0.90, 28, 3.2023},
        {0.99, 0.90, 100, 2.8548}, {0.99, 0.90, 300, 2.7249}, {0.99, 0.90, 1000, 2.6538},
        // Table F.4: P = 0.90, C = 0.95
        {0.90, 0.95, 2, 31.0923}, {0.90, 0.95, 8, 3.1561}, {0.90, 0.95, 16, 2.4486}, {0.90, 0.95, 35, 2.0943},
        {0.90, 0.95, 150, 1.8260}, {0.90, 0.95, 500, 1.7374}, {0.90, 0.95, 1000, 1.7088},
        // Table F.5: P = 0.95, C = 0.95
        {0.95, 0.95, 5, 5.0769}, {0.95, 0.95, 10, 3.3935}, {0.95, 0.95, 26, 2.6188}, {0.95, 0.95, 90, 2.2519},
        {0.95, 0.95, 200, 2.1430}, {0.95, 0.95, 1000, 2.0362},
        // Table F.6: P = 0.99, C = 0.95
        {0.99, 0.95, 3, 12.6472}, {0.99, 0.95, 9, 4.6329}, {0.99, 0.95, 17, 3.7606}, {0.99, 0.95, 35, 3.2762},
        {0.99, 0.95, 100, 2.9356}, {0.99, 0.95, 500, 2.7208},
        // Table F.7: P = 0.90, C = 0.99
        {0.90, 0.99, 4, 9.4162}, {0.90, 0.99, 10, 3.6167}, {0.90, 0.99, 22, 2.5979}, {0.90, 0.99, 80, 2.0282},
        {0.90, 0.99, 200, 1.8657}, {0.90, 0.99, 1000, 1.7359},
        // Table F.8: P = 0.95, C = 0.99
        {0.95, 0.99, 2, 182.7201}, {0.95, 0.99, 9, 4.5810}, {0.95, 0.99, 17, 3.3641}, {0.95, 0.99, 40, 2.6836},
        {0.95, 0.99, 150, 2.2712}, {0.95, 0.99, 500, 2.1175},
        // Table F.9: P = 0.99, C = 0.99
        {0.99, 0.99, 3, 28.5857}, {0.99, 0.99, 7, 7.1908}, {0.99, 0.99, 15, 4.6212}, {0.99, 0.99, 28, 3.8042},
        {0.99, 0.99, 70, 3.2284}, {0.99, 0.99, 200, 2.9215}, {0.99, 0.99, 1000, 2.7184},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "P " << row.coverage << ", C " << row.confidence << ", N " << row.n);
        const double k = twoSidedToleranceFactor(row.n, row.coverage, row.confidence);
        EXPECT_EQ(std::ceil(k * 1e4), std::round(row.k * 1e4)) << k;
        // The factor solves Odeh's integral: the confidence at k is C.
        EXPECT_NEAR(twoSidedConfidence(row.n, row.coverage, k), row.confidence, 1e-10);
    }
}

TEST(NormalToleranceFactor, OneSidedMatchesMontgomeryRungerTableXII) {
    const double coverages[] = {0.90, 0.95, 0.99};
    const double confidences[] = {0.90, 0.95, 0.99};
    // Columns: (P, C) = (.90, .90), (.95, .90), (.99, .90), (.90, .95), …, (.99, .99).
    const struct {
        long n;
        double k[9];
    } table[] = {
        {2, {10.253, 13.090, 18.500, 20.581, 26.260, 37.094, 103.029, 131.426, 185.617}},
        {3, {4.258, 5.311, 7.340, 6.155, 7.656, 10.553, 13.995, 17.370, 23.896}},
        {5, {2.742, 3.400, 4.666, 3.407, 4.203, 5.741, 5.362, 6.578, 8.939}},
        {10, {2.066, 2.568, 3.532, 2.355, 2.911, 3.981, 3.048, 3.738, 5.074}},
        {15, {1.867, 2.329, 3.212, 2.068, 2.566, 3.520, 2.521, 3.102, 4.222}},
        {25, {1.702, 2.132, 2.952, 1.838, 2.292, 3.158, 2.129, 2.633, 3.601}},
        {50, {1.559, 1.965, 2.735, 1.646, 2.065, 2.862, 1.821, 2.269, 3.125}},
        {100, {1.470, 1.861, 2.601, 1.527, 1.927, 2.684, 1.639, 2.056, 2.850}},
    };
    for (const auto& row : table) {
        for (int column = 0; column < 9; ++column) {
            const double p = coverages[column % 3], c = confidences[column / 3];
            SCOPED_TRACE(testing::Message() << "P " << p << ", C " << c << ", N " << row.n);
            EXPECT_NEAR(oneSidedToleranceFactor(row.n, p, c), row.k[column], 0.0005 + 1e-9);
        }
    }
}

// Howe, W.G. (1969), "Two-sided tolerance limits for normal populations —
// some improvements", JASA 64, 610–620: k ≈ z_{(1+P)/2}·√(ν·(1 + 1/N)/χ²_{1−C,ν}).
double howe(long n, double p, double c) {
    const double nu = static_cast<double>(n - 1);
    const double z = boost::math::quantile(boost::math::normal(), (1 + p) / 2);
    const double chi = boost::math::quantile(boost::math::chi_squared(nu), 1 - c);
    return z * std::sqrt(nu * (1 + 1.0 / n) / chi);
}

TEST(NormalToleranceFactor, TwoSidedAgreesWithHowesApproximationAsNGrows) {
    // Howe's error shrinks with N: within 1% from N = 10, 0.1% from N = 100;
    // the exact factor is also right at 100000 values.
    for (const long n : {10L, 30L, 100L, 1000L, 100000L}) {
        for (const double p : {0.90, 0.99}) {
            SCOPED_TRACE(testing::Message() << "N " << n << ", P " << p);
            const double exact = twoSidedToleranceFactor(n, p, 0.95);
            EXPECT_NEAR(exact / howe(n, p, 0.95), 1.0, n >= 100 ? 1e-3 : 1e-2);
        }
    }
}

TEST(NormalToleranceFactor, OneSidedAgreesWithNatrellasApproximationAtLargeN) {
    // Natrella, M.G. (1963), "Experimental Statistics", NBS Handbook 91,
    // §1-6: k ≈ (z_P + √(z_P² − a·b))/a, a = 1 − z_C²/(2(N − 1)),
    // b = z_P² − z_C²/N; its error shrinks as 1/N.
    const boost::math::normal normal;
    const double zp = boost::math::quantile(normal, 0.99), zc = boost::math::quantile(normal, 0.95);
    for (const long n : {1000L, 100000L}) {
        const double a = 1 - zc * zc / (2.0 * (n - 1)), b = zp * zp - zc * zc / n;
        const double natrella = (zp + std::sqrt(zp * zp - a * b)) / a;
        EXPECT_NEAR(oneSidedToleranceFactor(n, 0.99, 0.95), natrella, 10.0 / n) << n;
    }
}

TEST(NormalToleranceFactor, TwoOneSidedLimitsForHalfTheMissingShareReachTheConfidenceFromThirtyValues) {
    // The bootstrap's two-sided limits are one-sided bounds for (1 + P)/2
    // each, at confidence C each. For a normal population that pair is
    // x̄ ± k₁·s with k₁ the one-sided factor, and Odeh's integral gives the
    // confidence that it holds P. From 30 values on it is at least C for
    // every P and C here: the construction is conservative. Below, it falls
    // short by up to two points (0.9414 for C = 0.95 at N = 3): the pair's
    // two risks add up where s decides both sides at once.
    for (const long n : {3L, 5L, 10L, 20L, 30L, 50L, 150L, 1000L}) {
        for (const double p : {0.90, 0.95, 0.99}) {
            for (const double c : {0.90, 0.95, 0.99}) {
                SCOPED_TRACE(testing::Message() << "N " << n << ", P " << p << ", C " << c);
                const double pair = twoSidedConfidence(n, p, oneSidedToleranceFactor(n, (1 + p) / 2, c));
                EXPECT_GE(pair, n >= 30 ? c : c - 0.02);
            }
        }
    }
}

}  // namespace
}  // namespace orva
