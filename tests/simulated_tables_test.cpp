// The tables of simulated percentage points (D', γ1, γ2) against a fresh,
// smaller simulation that shares nothing with the offline generators (the
// library's normal generator and the D' panel's own statistic), against the
// published normalising transformations of √b1 and b2, and against the
// 1% points of the skewness panel's table.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "core/descriptive.h"
#include "normality/d_prime.h"
#include "tables/d_prime_table.h"
#include "tables/moment_points.h"

namespace orva {
namespace {

// Whether a fraction seen in `fresh` samples agrees with probability p, when
// the point it was counted at was itself estimated from `table` samples:
// within 4.5 standard deviations of both binomial errors.
::testing::AssertionResult agrees(double fraction, double p, long fresh, long table) {
    const double sd = std::sqrt(p * (1 - p) * (1.0 / fresh + 1.0 / table));
    if (std::fabs(fraction - p) <= 4.5 * sd) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "fraction " << fraction << " for P = " << p << " (sd " << sd << ")";
}

template <class Rows>
const auto& rowOf(const Rows& rows, int n) {
    return *std::find_if(rows.begin(), rows.end(), [n](const auto& r) { return r.n == n; });
}

TEST(DPrimeTable, AgreesWithAFreshSimulationOfThePanelsStatistic) {
    constexpr long kFresh = 20000;
    const long table = dPrimeSimulation().samplesPerSize;
    std::mt19937_64 rng(2024);
    std::normal_distribution<double> normal(10, 2);
    for (const int n : {50, 200, 1000}) {
        const DPrimeRow& row = rowOf(dPrimeTable(), n);
        std::vector<double> d;
        AnalysisState s;
        s.formLoad();
        for (long k = 0; k < kFresh; ++k) {
            for (int i = 1; i <= n; ++i) s.Dati[static_cast<std::size_t>(i)] = static_cast<float>(normal(rng));
            s.NumDati = static_cast<float>(n);
            Media(s);
            d.push_back(StatisticaDPrimo(s));
        }
        for (std::size_t k = 0; k < kDPrimeProbabilities.size(); ++k) {
            const double below = std::count_if(d.begin(), d.end(), [&](double v) { return v < row.points[k]; });
            EXPECT_TRUE(agrees(below / kFresh, kDPrimeProbabilities[k], kFresh, table)) << "n " << n;
        }
    }
}

TEST(DPrimeTable, PointsRiseWithPAndWithN) {
    const auto rows = dPrimeTable();
    ASSERT_EQ(rows.size(), kDPrimeSampleSizes.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 1; k < rows[r].points.size(); ++k) {
            EXPECT_LT(rows[r].points[k - 1], rows[r].points[k]);
        }
        if (r > 0) {
            EXPECT_GT(rows[r].points.front(), rows[r - 1].points.back());
        }
        // D' is about n^1.5 / (2√π) for a normal sample (D'Agostino 1971): the
        // median lies between the 0.10 and 0.90 points.
        const double centre = std::pow(rows[r].n, 1.5) / (2 * std::sqrt(std::numbers::pi));
        EXPECT_LT(rows[r].points[4], centre);
        EXPECT_GT(rows[r].points[5], centre);
    }
}

// γ1 and γ2 of a sample, with population moments.
std::pair<double, double> gammas(const std::vector<double>& x) {
    const double n = static_cast<double>(x.size());
    double mean = 0;
    for (const double v : x) mean += v / n;
    double m2 = 0, m3 = 0, m4 = 0;
    for (const double v : x) {
        const double d = v - mean;
        m2 += d * d / n;
        m3 += d * d * d / n;
        m4 += d * d * d * d / n;
    }
    return {m3 / std::pow(m2, 1.5), m4 / (m2 * m2) - 3};
}

TEST(MomentPointsTable, AgreesWithAFreshSimulation) {
    constexpr long kFresh = 20000;
    const long table = momentSimulation().samplesPerSize;
    std::mt19937_64 rng(1983);
    std::normal_distribution<double> normal;
    for (const int n : {25, 100, 1000}) {
        const MomentPointsRow& row = rowOf(momentPointsTable(), n);
        std::vector<double> g1, g2;
        std::vector<double> x(static_cast<std::size_t>(n));
        for (long k = 0; k < kFresh; ++k) {
            for (double& v : x) v = normal(rng);
            const auto [a, b] = gammas(x);
            g1.push_back(a);
            g2.push_back(b);
        }
        auto fractionBelow = [](const std::vector<double>& v, double q) {
            return static_cast<double>(std::count_if(v.begin(), v.end(), [q](double a) { return a < q; })) /
                   static_cast<double>(v.size());
        };
        // γ1 is symmetric: the upper point P counts both tails, 2P in all
        // (the table pooled them too, so its own error is that of 2P).
        const double upper[2] = {0.05, 0.01};
        for (int k = 0; k < 2; ++k) {
            const double outside = fractionBelow(g1, -row.gamma1[k]) + 1 - fractionBelow(g1, row.gamma1[k]);
            EXPECT_TRUE(agrees(outside, 2 * upper[k], kFresh, table)) << "γ1, n " << n;
        }
        const double lower[4] = {0.01, 0.05, 0.95, 0.99};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(agrees(fractionBelow(g2, row.gamma2[k]), lower[k], kFresh, table)) << "γ2, n " << n;
    }
}

// ---- the published transformations ------------------------------------------------

// The standard normal point below which Z falls with probability p.
double z(double p) { return boost::math::quantile(boost::math::normal(), p); }

// D'Agostino (1970), Biometrika 57, 679–681: Z = δ·asinh(Y/α) standard normal
// with Y = √b1·√((n+1)(n+3)/(6(n−2))); the upper P point of √b1.
double dagostinoGamma1(int n, double upper) {
    const double m = n;
    const double y = std::sqrt((m + 1) * (m + 3) / (6 * (m - 2)));
    const double b2 = 3 * (m * m + 27 * m - 70) * (m + 1) * (m + 3) / ((m - 2) * (m + 5) * (m + 7) * (m + 9));
    const double w2 = -1 + std::sqrt(2 * (b2 - 1));
    const double delta = 1 / std::sqrt(std::log(std::sqrt(w2)));
    const double alpha = std::sqrt(2 / (w2 - 1));
    return alpha * std::sinh(z(1 - upper) / delta) / y;
}

// Anscombe & Glynn (1983), Biometrika 70, 227–234: the point of b2 − 3 below
// which it falls with probability p.
double anscombeGlynnGamma2(int n, double p) {
    const double m = n;
    const double e = 3 * (m - 1) / (m + 1);
    const double v = 24 * m * (m - 2) * (m - 3) / ((m + 1) * (m + 1) * (m + 3) * (m + 5));
    const double rb1 =
        6 * (m * m - 5 * m + 2) / ((m + 7) * (m + 9)) * std::sqrt(6 * (m + 3) * (m + 5) / (m * (m - 2) * (m - 3)));
    const double a = 6 + 8 / rb1 * (2 / rb1 + std::sqrt(1 + 4 / (rb1 * rb1)));
    const double cube = (1 - 2 / (9 * a)) - z(p) * std::sqrt(2 / (9 * a));
    const double x = ((1 - 2 / a) / (cube * cube * cube) - 1) / std::sqrt(2 / (a - 4));
    return e + x * std::sqrt(v) - 3;
}

// D'Agostino's transformation holds its points within 0.005 of the
// simulated ones from n = 25 on (the largest difference, at n = 45); Anscombe
// and Glynn's is coarser in the 1% tails of small samples, up to 0.031 (at
// n = 25 and 70), and within 0.02 elsewhere. The bounds add four standard
// errors of the simulation.
TEST(MomentPointsTable, AgreesWithThePublishedTransformationsToTheirAccuracy) {
    for (const MomentPointsRow& r : momentPointsTable()) {
        SCOPED_TRACE(r.n);
        if (r.n <= kGamma1LargestSize) {
            EXPECT_NEAR(r.gamma1[0], dagostinoGamma1(r.n, 0.05), 0.006 + 4 * r.gamma1StandardErrors[0]);
            EXPECT_NEAR(r.gamma1[1], dagostinoGamma1(r.n, 0.01), 0.006 + 4 * r.gamma1StandardErrors[1]);
        }
        const double p[4] = {0.01, 0.05, 0.95, 0.99};
        const double bound[4] = {0.035, 0.02, 0.02, 0.035};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(r.gamma2[k], anscombeGlynnGamma2(r.n, p[k]), bound[k] + 4 * r.gamma2StandardErrors[k]) << p[k];
    }
}

// The 1% points against the table that the skewness and kurtosis panel
// judges with (GammaValues: Pearson & Hartley's tables 34B and 34C), at every
// sample size it holds. Measured: γ1 within 0.012 (at n = 25, where the
// panel has 1.073 and the simulation 1.061), γ2 within 0.026 at the printed
// sizes (two decimals, from Pearson curves); the panel's γ2 at 35, 45, 60 to
// 90, 175, 400 and 750 lie on straight lines between printed sizes and stray
// up to 0.06 from the curve (at n = 80).
constexpr double kGamma1Bound = 0.015, kGamma2Bound = 0.03, kGamma2InterpolatedBound = 0.07;
TEST(MomentPointsTable, ItsOnePercentPointsAgreeWithTheSkewnessPanelsTable) {
    const std::vector<int> printed2 = {25, 30, 40, 50, 100, 125, 150, 200, 250, 300, 500, 1000};
    double worst1 = 0, worst2 = 0;
    const std::vector<PuntiPannello> panel = puntiTabellaPannello();
    ASSERT_EQ(panel.size(), 21u);
    for (const PuntiPannello& p : panel) {
        SCOPED_TRACE(p.n);
        const MomentPointsRow& r = rowOf(momentPointsTable(), p.n);
        ASSERT_EQ(r.n, p.n);
        worst1 = std::max(worst1, std::fabs(r.gamma1[1] - p.gamma1));
        EXPECT_NEAR(r.gamma1[1], p.gamma1, kGamma1Bound);
        const bool printed = std::find(printed2.begin(), printed2.end(), p.n) != printed2.end();
        if (printed) worst2 = std::max({worst2, std::fabs(r.gamma2[0] - p.lower2), std::fabs(r.gamma2[3] - p.upper2)});
        EXPECT_NEAR(r.gamma2[0], p.lower2, printed ? kGamma2Bound : kGamma2InterpolatedBound);
        EXPECT_NEAR(r.gamma2[3], p.upper2, printed ? kGamma2Bound : kGamma2InterpolatedBound);
    }
    RecordProperty("largest_difference_gamma1", std::to_string(worst1));
    RecordProperty("largest_difference_gamma2", std::to_string(worst2));
}

}  // namespace
}  // namespace orva
