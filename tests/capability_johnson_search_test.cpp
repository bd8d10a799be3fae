// The automatic Johnson fit: the sample quantile rule by hand, the
// Slifker–Shapiro formulas recovering known parameters from samples laid on
// the quantiles of known distributions, the vector transformation against the
// scalar one, and samples of 2000 values drawn from a known SB, SL and SU
// distribution whose fit finds the family and the parts per million.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <random>
#include <vector>

#include "capability/johnson_search.h"
#include "capability/study.h"

namespace orva {
namespace {

const boost::math::normal kNormal;

// n values x(Φ⁻¹((i − ½)/n)) of the distribution, ascending: their Hazen
// quantiles are the distribution's own, up to the interpolation.
std::vector<double> onQuantiles(const JohnsonParams& p, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(johnsonX(p, boost::math::quantile(kNormal, (i + 0.5) / n)));
    return v;
}

// n values drawn from the distribution: the 53 high bits of a 64-bit Mersenne
// twister as a uniform number in (0, 1), through Φ⁻¹ and x(z).
std::vector<double> drawn(const JohnsonParams& p, int n, unsigned seed) {
    std::mt19937_64 g(seed);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double u = (static_cast<double>(g() >> 11) + 0.5) / 9007199254740992.0;
        v.push_back(johnsonX(p, boost::math::quantile(kNormal, u)));
    }
    return v;
}

TEST(JohnsonSearch, SampleQuantileByHazensRule) {
    const std::vector<double> x = {1, 2, 3, 4};
    EXPECT_DOUBLE_EQ(*sampleQuantile(x, 0.5), 2.5);    // position 2.5
    EXPECT_DOUBLE_EQ(*sampleQuantile(x, 0.125), 1.0);  // position 1
    EXPECT_DOUBLE_EQ(*sampleQuantile(x, 0.875), 4.0);  // position 4
    EXPECT_DOUBLE_EQ(*sampleQuantile(x, 0.3), 1.7);    // position 1.7
    EXPECT_FALSE(sampleQuantile(x, 0.1));              // position 0.9
    EXPECT_FALSE(sampleQuantile(x, 0.9));              // position 4.1
}

TEST(JohnsonSearch, SlifkerShapiroRecoversTheParametersOfEachFamily) {
    const struct {
        const char* name;
        JohnsonParams p;
    } cases[] = {
        {"SB", {JohnsonFamily::SB, 2.0, 6.0, 0.7, 1.1}},
        {"SU", {JohnsonFamily::SU, 10.0, 3.0, -1.2, 1.4}},
        {"SL", {JohnsonFamily::SL, -5.0, 1.0, -1.0, 2.0}},
        {"SL with the long tail to the left", {JohnsonFamily::SL, 40.0, -1.0, -2.0, 1.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> x = onQuantiles(c.p, 200001);
        for (const double z : {0.5, 0.8}) {
            const std::optional<JohnsonQuantileFit> fit = slifkerShapiroFit(x, z);
            ASSERT_TRUE(fit);
            EXPECT_EQ(fit->params.family, c.p.family);
            EXPECT_NEAR(fit->params.eps, c.p.eps, 1e-3 * std::max(1.0, std::abs(c.p.lam)));
            EXPECT_NEAR(fit->params.lam, c.p.lam, 1e-3 * std::abs(c.p.lam));
            EXPECT_NEAR(fit->params.gam, c.p.gam, 2e-3);
            EXPECT_NEAR(fit->params.eta, c.p.eta, 2e-3);
        }
    }
}

TEST(JohnsonSearch, NoFitFromCoincidingQuantiles) {
    // Two values only: every quantile at Φ(±z) and Φ(±3z) is one or the other.
    std::vector<double> x(60, 1.0);
    std::fill(x.begin() + 30, x.end(), 2.0);
    EXPECT_FALSE(slifkerShapiroFit(x, 0.5));
    const JohnsonSearchResult r = searchJohnson(x);
    EXPECT_FALSE(r.best);
    EXPECT_EQ(r.validFits, 0);
}

TEST(JohnsonSearch, TransformedTestAgreesWithTheScalarTransformation) {
    const JohnsonParams cases[] = {
        {JohnsonFamily::SB, 0.0, 1.0, -0.6, 0.9},
        {JohnsonFamily::SU, 5.0, 2.0, -1.0, 1.5},
        {JohnsonFamily::SL, -2.0, 1.0, 0.3, 1.5},
        {JohnsonFamily::SL, 3.0, -1.0, 0.4, 1.2},
    };
    for (const JohnsonParams& truth : cases) {
        std::vector<double> x = drawn(truth, 3001, 7);
        std::sort(x.begin(), x.end());
        // A slightly different distribution of the same family, so that the
        // transformed values are not exactly normal.
        JohnsonParams p = truth;
        p.eta *= 1.1;
        // (moved away from the values, so that every value stays inside).
        if (p.family == JohnsonFamily::SB) {
            p.eps -= 0.01;
            p.lam += 0.02;
        } else {
            p.eps += 0.05 * (p.lam < 0 ? 1 : -1);
        }
        std::vector<double> z;
        for (const double v : x) z.push_back(johnsonZ(p, v));
        const AndersonDarling reference = andersonDarling(z);
        const std::optional<AndersonDarling> ad = andersonDarlingTransformed(p, x);
        ASSERT_TRUE(ad) << johnsonFamilyName(p.family);
        EXPECT_NEAR(ad->A2, reference.A2, 1e-9 * std::max(1.0, reference.A2)) << johnsonFamilyName(p.family);
    }
    // A value outside the support leaves no test.
    const JohnsonParams sb{JohnsonFamily::SB, 0.0, 1.0, 0.0, 1.0};
    EXPECT_FALSE(andersonDarlingTransformed(sb, std::vector<double>{0.2, 0.5, 1.0}));
}

TEST(JohnsonSearch, TheSearchOnTwoCoresPicksWhatOneWouldPick) {
    std::vector<double> x = drawn({JohnsonFamily::SU, 5.0, 2.0, -1.0, 1.5}, 5000, 3);
    std::sort(x.begin(), x.end());
    const JohnsonSearchResult r = searchJohnson(x);
    ASSERT_TRUE(r.best);
    int valid = 0;
    double bestP = -1;
    double bestZ = 0;
    for (int step = 0; step < kJohnsonSearchSteps; ++step) {
        const std::optional<JohnsonQuantileFit> fit = slifkerShapiroFit(x, johnsonSearchZ(step));
        if (!fit) continue;
        const std::optional<AndersonDarling> ad = andersonDarlingTransformed(fit->params, x);
        if (!ad) continue;
        ++valid;
        if (ad->p > bestP) {
            bestP = ad->p;
            bestZ = johnsonSearchZ(step);
        }
    }
    EXPECT_EQ(r.validFits, valid);
    EXPECT_EQ(r.best->ad.p, bestP);
    EXPECT_EQ(r.best->z, bestZ);
}

// The test the capability study was built against: 2000 values drawn with a
// fixed seed from a known distribution, limits 2.5 standard deviations either
// side of the mean. The automatic fit finds the family (SL data: SL or a
// neighbour, SB or SU, which it lies between) and its expected parts per
// million lie within a factor 1.5 of the true ones. (Over 40 seeds the factor
// stayed within 1.5 for all SL and SU samples and for 35 of the SB samples,
// whose upper tail ends at the bound.)
TEST(JohnsonSearch, DrawnSamplesFindTheirFamilyAndTheirPartsPerMillion) {
    const struct {
        JohnsonParams p;
        std::vector<JohnsonFamily> accepted;
    } cases[] = {
        {{JohnsonFamily::SB, 0.0, 1.0, -0.6, 0.9}, {JohnsonFamily::SB}},
        {{JohnsonFamily::SL, -2.0, 1.0, 0.3, 1.5}, {JohnsonFamily::SB, JohnsonFamily::SL, JohnsonFamily::SU}},
        {{JohnsonFamily::SU, 5.0, 2.0, -1.0, 1.5}, {JohnsonFamily::SU}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(johnsonFamilyName(c.p.family));
        CapabilityInput in;
        in.values = drawn(c.p, 2000, 1);
        const double n = static_cast<double>(in.values.size());
        double mean = 0, squares = 0;
        for (const double v : in.values) mean += v / n;
        for (const double v : in.values) squares += (v - mean) * (v - mean);
        const double sd = std::sqrt(squares / (n - 1));
        in.limits = {mean - 2.5 * sd, mean + 2.5 * sd, std::nullopt};
        const CapabilityStudy s = runCapabilityStudy(in);
        ASSERT_TRUE(s.johnson) << static_cast<int>(s.johnsonMissing);
        EXPECT_NE(std::find(c.accepted.begin(), c.accepted.end(), s.johnson->params.family), c.accepted.end())
            << johnsonFamilyName(s.johnson->params.family);
        const double truePpm = (johnsonCdf(c.p, *in.limits.lsl) + johnsonUpperTail(c.p, *in.limits.usl)) * 1e6;
        const double ratio = s.johnson->capability.expected.total / truePpm;
        EXPECT_GT(ratio, 1 / 1.5);
        EXPECT_LT(ratio, 1.5);
        EXPECT_GT(s.johnson->ad->p, 0.05);
    }
}

}  // namespace
}  // namespace orva
