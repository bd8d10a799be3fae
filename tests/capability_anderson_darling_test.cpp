// The Anderson–Darling test of the capability study: A² against a direct sum
// in long double (erfc of the C library, no table), over data whose A*² falls
// in each of the four pieces of the p-value formula and whose standardised
// values reach beyond the ±40 of the table; the p-value against published
// figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <boost/math/distributions/normal.hpp>

#include "capability/anderson_darling.h"

namespace orva {
namespace {

long double logPhiReference(long double u) {
    const long double root2 = std::sqrt(2.0L);
    return u > 0 ? std::log1p(-0.5L * std::erfc(u / root2)) : std::log(0.5L * std::erfc(-u / root2));
}

// A² by its definition, term by term, in long double.
long double a2Reference(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    const long double n = static_cast<long double>(x.size());
    long double mean = 0, squares = 0;
    for (const double v : x) mean += v;
    mean /= n;
    for (const double v : x) squares += (v - mean) * (v - mean);
    const long double sd = std::sqrt(squares / (n - 1));
    long double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const long double lower = (x[i] - mean) / sd;
        const long double upper = (x[x.size() - 1 - i] - mean) / sd;
        sum += (2.0L * static_cast<long double>(i) + 1) * (logPhiReference(lower) + logPhiReference(-upper));
    }
    return -n - sum / n;
}

// n values at the normal quantiles (i − ½)/n, bent by q + bend·q².
std::vector<double> bentNormal(int n, double bend) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double q = boost::math::quantile(boost::math::normal(), (i + 0.5) / n);
        v.push_back(q + bend * q * q);
    }
    return v;
}

int pieceOf(double a2adjusted) { return a2adjusted < 0.2 ? 1 : a2adjusted < 0.34 ? 2 : a2adjusted < 0.6 ? 3 : 4; }

TEST(AndersonDarling, LogPhiAgreesWithTheLongDoubleErfcFarIntoBothTails) {
    for (const double u : {-120.0, -45.0, -38.0, -37.0, -36.5, -20.0, -5.0, -1.0, -1e-3, 0.0, 0.7, 3.0, 8.0, 30.0}) {
        // Rounding u/√2 to a double moves a far tail by about u² times that
        // rounding: the tolerance grows with u².
        const double ref = static_cast<double>(logPhiReference(u));
        EXPECT_NEAR(logPhi(u), ref, (2e-15 + 4e-16 * u * u) * std::abs(ref)) << u;
    }
}

TEST(AndersonDarling, A2MatchesTheDirectSumInEveryPieceOfThePValue) {
    struct Data {
        const char* name;
        std::vector<double> values;
    };
    std::vector<Data> cases = {
        {"normal quantiles, 50", bentNormal(50, 0.0)},
        {"bent, 40", bentNormal(40, 0.12)},
        {"more bent, 40", bentNormal(40, 0.17)},
        {"strongly bent, 200", bentNormal(200, 0.5)},
        {"bent, 20000", bentNormal(20000, 0.01)},
    };
    // A heavy-tailed sample whose standardised values cross most of the table,
    // and one with outliers beyond ±40 standard deviations.
    std::vector<double> cauchy, outliers = bentNormal(3000, 0.0);
    for (int i = 0; i < 5000; ++i) cauchy.push_back(std::tan(3.14159265358979 * ((i + 0.5) / 5000 - 0.5)));
    outliers.push_back(2500);
    outliers.push_back(-3000);
    cases.push_back({"Cauchy quantiles, 5000", cauchy});
    cases.push_back({"two far outliers", outliers});

    std::set<int> pieces;
    for (const Data& d : cases) {
        SCOPED_TRACE(d.name);
        std::vector<double> sorted = d.values;
        std::sort(sorted.begin(), sorted.end());
        const AndersonDarling ad = andersonDarling(sorted);
        const double ref = static_cast<double>(a2Reference(d.values));
        EXPECT_NEAR(ad.A2, ref, 1e-9 * std::max(1.0, std::abs(ref)));
        const double n = static_cast<double>(d.values.size());
        EXPECT_DOUBLE_EQ(ad.A2adjusted, ad.A2 * (1 + 0.75 / n + 2.25 / (n * n)));
        EXPECT_DOUBLE_EQ(ad.p, andersonDarlingP(ad.A2adjusted));
        pieces.insert(pieceOf(ad.A2adjusted));
    }
    EXPECT_EQ(pieces, (std::set<int>{1, 2, 3, 4}));
}

TEST(AndersonDarling, PValueAgainstPublishedFigures) {
    // NAG Library g08ckc, example results: adjusted A² 0.171296, upper tail
    // probability 0.931155 (the first piece).
    EXPECT_NEAR(andersonDarlingP(0.171296), 0.931155, 5e-6);
    // The published formula worked by hand in the second, third and fourth pieces.
    EXPECT_NEAR(andersonDarlingP(0.3), 0.582562, 1e-6);
    EXPECT_NEAR(andersonDarlingP(0.5), 0.208712, 1e-6);
    EXPECT_NEAR(andersonDarlingP(2.0), 4.31901e-5, 1e-10);
    // The upper-tail percentage points of A*² for the normal distribution with
    // both parameters estimated (D'Agostino and Stephens 1986, Table 4.7),
    // which the last piece was fitted to.
    const struct { double a2, level; } points[] = {{0.631, 0.10}, {0.752, 0.05}, {0.873, 0.025}, {1.035, 0.01}};
    for (const auto& pt : points) EXPECT_NEAR(andersonDarlingP(pt.a2) / pt.level, 1, 0.02) << pt.a2;
    // The pieces meet within a few thousandths.
    for (const double join : {0.2, 0.34, 0.6})
        EXPECT_NEAR(andersonDarlingP(std::nextafter(join, 0.0)), andersonDarlingP(join), 4e-3) << join;
    // Beyond the fitted range the p-value stays at its value at 10.
    EXPECT_NEAR(andersonDarlingP(10), 3.7e-24, 1e-25);
    EXPECT_EQ(andersonDarlingP(400), andersonDarlingP(10));
}

}  // namespace
}  // namespace orva
