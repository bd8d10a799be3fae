// The SU solver: the moments of the distribution it returns, computed here
// independently of its closed forms, give back √β1 and β2 over the whole grid
// of the tables; it refuses every point on or below the log-normal line, whose
// β2 is checked against Boost.Math's log-normal distribution; γ takes the sign
// opposite to the skewness.
#include <gtest/gtest.h>

#include <boost/math/distributions/lognormal.hpp>
#include <cmath>
#include <limits>
#include <vector>

#include "johnson/su_solver.h"

namespace orva {
namespace {

// √β1 and β2 of the SU distribution of shape γ, η from its raw moments: with
// U = (Z − γ)/η normal, E[e^(kU)] = exp(−kγ/η + k²/(2η²)), and sinh(U)^m
// expands into 2^−m Σ C(m, j)(−1)^j e^((m−2j)U). In long double, so that the
// central moments taken from the raw ones keep their digits near the normal.
RapportiMomenti momentiIndipendenti(double gam, double eta) {
    const long double g = gam, e = eta;
    auto raw = [&](int m) {
        long double sum = 0, binom = 1;
        for (int j = 0; j <= m; ++j) {
            const long double k = m - 2 * j;
            sum += (j % 2 ? -binom : binom) * std::exp(-k * g / e + k * k / (2 * e * e));
            binom = binom * (m - j) / (j + 1);
        }
        return sum / std::pow(2.0L, m);
    };
    const long double m1 = raw(1), m2 = raw(2), m3 = raw(3), m4 = raw(4);
    const long double c2 = m2 - m1 * m1;
    const long double c3 = m3 - 3 * m1 * m2 + 2 * m1 * m1 * m1;
    const long double c4 = m4 - 4 * m1 * m3 + 6 * m1 * m1 * m2 - 3 * m1 * m1 * m1 * m1;
    return {static_cast<double>(c3 / std::pow(c2, 1.5L)), static_cast<double>(c4 / (c2 * c2))};
}

// The grid of the tables, both signs of √β1, and finer than the tables.
std::vector<double> radici() {
    std::vector<double> v;
    for (int k = -40; k <= 40; ++k) v.push_back(k / 20.0);
    return v;
}
std::vector<double> beta2s() {
    std::vector<double> v;
    for (int k = 31; k <= 90; ++k) v.push_back(k / 10.0);
    for (int k = 19; k <= 60; ++k) v.push_back(k / 2.0);
    for (int k = 31; k <= 100; ++k) v.push_back(k);
    return v;
}

TEST(RisolviSU, MomentsOfTheSolutionGiveBackThePointOverTheTablesGrid) {
    int solved = 0;
    for (const double b2 : beta2s()) {
        for (const double rb1 : radici()) {
            const double edge = Beta2LogNormale(rb1 * rb1);
            const SoluzioneSU s = RisolviSU(rb1, b2);
            SCOPED_TRACE(testing::Message() << "√β1 " << rb1 << " β2 " << b2 << " log-normal β2 " << edge);
            if (b2 <= edge) {
                EXPECT_EQ(s.esito, EsitoSU::FuoriRegione);
                continue;
            }
            // Every point of the region converges, down to the line itself.
            ASSERT_EQ(s.esito, EsitoSU::Risolto);
            ++solved;
            EXPECT_GT(s.eta, 0);
            const RapportiMomenti m = momentiIndipendenti(s.gam, s.eta);
            EXPECT_NEAR(m.radiceBeta1, rb1, 1e-6);
            EXPECT_NEAR(m.beta2, b2, 1e-6);
        }
    }
    EXPECT_GT(solved, 9000);
}

TEST(RisolviSU, GammaHasTheSignOppositeToTheSkewnessAndEtaIgnoresIt) {
    for (const auto& [rb1, b2] : std::vector<std::pair<double, double>>{{0.3, 4}, {1, 5}, {1.7, 15}, {0.05, 3.2}}) {
        const SoluzioneSU right = RisolviSU(rb1, b2), left = RisolviSU(-rb1, b2);
        ASSERT_EQ(right.esito, EsitoSU::Risolto);
        ASSERT_EQ(left.esito, EsitoSU::Risolto);
        EXPECT_LT(right.gam, 0) << rb1 << " " << b2;
        EXPECT_DOUBLE_EQ(left.gam, -right.gam);
        EXPECT_DOUBLE_EQ(left.eta, right.eta);
    }
    const SoluzioneSU symmetric = RisolviSU(0, 6);
    ASSERT_EQ(symmetric.esito, EsitoSU::Risolto);
    EXPECT_EQ(symmetric.gam, 0);
}

TEST(RisolviSU, RefusesPointsOutsideTheSURegion) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        double rb1, b2;
    } outside[] = {
        {0, 3},                          // the normal distribution itself
        {0, 2.5},                        // flatter than normal
        {1, 4},                          // SB
        {1, Beta2LogNormale(1)},         // on the log-normal line
        {-1, Beta2LogNormale(1) - 1e-9}, // just below it
        {4, 35},  // past the family selection's straight SU edge (1.961·16 + 3 = 34.4), below the line (41)
        {0.5, -4},
        {nan, 5},
        {0.5, nan},
        {inf, 5},
        {0.5, inf},
    };
    for (const auto& p : outside) {
        EXPECT_EQ(RisolviSU(p.rb1, p.b2).esito, EsitoSU::FuoriRegione) << p.rb1 << " " << p.b2;
    }
}

// The edge of the region: β1 and β2 of a log-normal distribution from
// Boost.Math, whose β2 the edge must give for its β1.
TEST(Beta2LogNormale, IsTheKurtosisOfTheLogNormalOfThatSkewness) {
    for (const double sigma : {0.01, 0.1, 0.3, 0.5, 0.8, 1.0}) {
        const boost::math::lognormal d(0, sigma);
        const double skew = boost::math::skewness(d), kurt = boost::math::kurtosis(d);
        EXPECT_NEAR(Beta2LogNormale(skew * skew), kurt, 1e-9 * kurt) << sigma;
    }
    EXPECT_DOUBLE_EQ(Beta2LogNormale(0), 3);
}

}  // namespace
}  // namespace orva
