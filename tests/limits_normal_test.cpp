// The limits of a normal population (Command6): the walks over the two
// worst-case normal curves, their precision far from 0, the shares outside
// the specification limits, the sentences, and the shares the panel refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "app/limits_controls.h"
#include "limits/normal_population.h"
#include "limits/sentences.h"
#include "support/limits_panel.h"

namespace orva {
namespace {

using test::LimitsPanel;
using test::normalSample;
using test::oneTo;

// Lower points of the standard normal, from R 4.2:
//   options(digits=17); qnorm(c(0.025, 0.05, 5e-10, 1e-9, 0.495, 0.99, 1e-300))
constexpr double kQ025 = -1.9599639845400538, kQ05 = -1.6448536269514726;
constexpr double kQ5e10 = -6.1094102048693975, kQ1e9 = -5.9978070150076865;
constexpr double kQ495 = -0.012533469508069278, kQ99 = 2.3263478740408408, kQ1e300 = -37.047096299361201;

double Phi(double z) { return boost::math::cdf(boost::math::normal(), z); }

AnalysisState shiftedCurves(float inf, float sup, float devStdMax) {
    AnalysisState s;
    s.formLoad();
    s.ValMedioInf = inf;
    s.ValMedioSup = sup;
    s.DevStdMax = devStdMax;
    return s;
}

// A limit as the 32-bit field holds it: the exact figure, to half a step of
// a float at that magnitude, and a few 64-bit roundings.
void expectStored(float limit, double exact) {
    const double storage = (std::nextafter(std::fabs(limit), INFINITY) - std::fabs(limit)) / 2;
    EXPECT_NEAR(limit, exact, storage + 1e-12 * std::fabs(exact)) << "exact " << exact;
}

// Each limit is the exact quantile of its worst-case normal curve, not the
// last point of a walk that stops within a step of it: the panel's
// documented example (6.078, 6.708, 15.922, 15.292 from the walks, each a
// step of 0.002 into its tail) now reads 6.080, 6.710, 15.920, 15.290. The
// shares outside the specification limits are still the sums over the grid.
TEST(NormalPopulation, WorkedExampleAndExactQuantiles) {
    AnalysisState s = shiftedCurves(10, 12, 2);
    LimitiPopolazioneNormale(s, 95);
    EXPECT_EQ(patternText(s.LimConfInfBil, 3), "6.080");
    EXPECT_EQ(patternText(s.LimConfInfUnil, 3), "6.710");
    EXPECT_EQ(patternText(s.LimConfSupBil, 3), "15.920");
    EXPECT_EQ(patternText(s.LimConfSupUnil, 3), "15.290");
    expectStored(s.LimConfInfBil, 10 + kQ025 * 2);
    expectStored(s.LimConfInfUnil, 10 + kQ05 * 2);
    expectStored(s.LimConfSupBil, 12 - kQ025 * 2);
    expectStored(s.LimConfSupUnil, 12 - kQ05 * 2);

    const double h = 0.002;
    s.LimInfSpec = 6;
    s.LimSupSpec = 18;
    const QuoteFuori q = QuoteFuoriSpecifica(s);
    EXPECT_EQ(patternText(100 * q.inf, 1), "2.3");
    EXPECT_EQ(patternText(100 * q.sup, 1), "0.1");
    // Within one cell of the exact tails Φ(−2) and Φ(−3).
    EXPECT_NEAR(q.inf, Phi(-2), h * 0.027);
    EXPECT_NEAR(q.sup, Phi(-3), h * 0.0023);
}

// Shares from just above 0 to just below 100 percent, including those whose
// tails a walk over ±5 standard deviations never reached (99.9999999 gave
// every limit as 0) and one whose one-sided tail 1 − P/100 rounds to 1.
TEST(NormalPopulation, EveryShareHasItsExactLimits) {
    const struct {
        double share, z2, z1;  // the share, z(t2), z(t1)
    } cases[] = {
        {95, kQ025, kQ05}, {99.9999999, kQ5e10, kQ1e9}, {1, kQ495, kQ99}, {1e-298, 0, -kQ1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        AnalysisState s = shiftedCurves(25.001f, 25.003f, 0.008f);
        LimitiPopolazioneNormale(s, c.share);
        expectStored(s.LimConfInfBil, 25.001f + c.z2 * 0.008f);
        expectStored(s.LimConfInfUnil, 25.001f + c.z1 * 0.008f);
        expectStored(s.LimConfSupBil, 25.003f - c.z2 * 0.008f);
        expectStored(s.LimConfSupUnil, 25.003f - c.z1 * 0.008f);
    }
}

// The share sums skip the grid points where the density is exactly 0 in 64
// bits: the same sums as walking every point from a far specification limit,
// at a fraction of the cost.
TEST(NormalPopulation, SharesFromFarLimitsEqualTheFullSums) {
    AnalysisState s = shiftedCurves(100000, 100000.25f, 0.5f);
    s.LimInfSpec = 100300;  // 600 standard deviations above
    s.LimSupSpec = 99800;   // 400 below
    const QuoteFuori q = QuoteFuoriSpecifica(s);

    // Every grid point from the start of each sum, as the sums are defined.
    const double h = f32(s.DevStdMax / 1000.0);
    const double infStart = s.ValMedioInf - 5.0 * s.DevStdMax, supEnd = s.ValMedioSup + 5.0 * s.DevStdMax;
    const DensitaLimiti phiInf(s, s.ValMedioInf), phiSup(s, s.ValMedioSup);
    double inf = 0, sup = 0;
    for (double k = 0; infStart + k * h <= s.LimInfSpec; ++k) inf += h * phiInf(infStart + k * h);
    for (double k = 0; s.LimSupSpec + k * h <= supEnd; ++k) sup += h * phiSup(s.LimSupSpec + k * h);
    EXPECT_NEAR(q.inf, inf, 1e-12);
    EXPECT_NEAR(q.sup, sup, 1e-12);
    EXPECT_NEAR(q.inf, 1 - Phi(-5), 1e-6);
    EXPECT_NEAR(q.sup, 1 - Phi(-5), 1e-6);
    // Where the skipping starts, the density is already exactly 0.
    EXPECT_EQ(phiSup(s.ValMedioSup - 38.63 * s.DevStdMax), 0.0);
}

class NormalLimits : public LimitsPanel {};

// With 32-bit positions advanced by repeated addition, the walk near 25.4
// drifted (the lower limit landed at z = −1.98) and near 100000 stopped
// moving altogether. In closed form every limit is the exact quantile, give
// or take the rounding of the 32-bit field it is stored in (half of 0.0078
// near 100000).
TEST_F(NormalLimits, LimitsFarFromZeroAreTheExactQuantiles) {
    struct Case {
        double mean, sd;
    };
    for (const Case& c : {Case{25.4, 0.01}, Case{100000, 0.5}}) {
        SCOPED_TRACE(c.mean);
        load(normalSample(100, c.mean, c.sd));
        ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
        const double sdMax = s.DevStdMax;
        expectStored(s.LimConfInfBil, s.ValMedioInf + kQ025 * sdMax);
        expectStored(s.LimConfSupBil, s.ValMedioSup - kQ025 * sdMax);
        expectStored(s.LimConfInfUnil, s.ValMedioInf + kQ05 * sdMax);
        expectStored(s.LimConfSupUnil, s.ValMedioSup - kQ05 * sdMax);
    }
}

TEST_F(NormalLimits, SharesBelowAndAboveTheLimitsInForce) {
    load(normalSample(200, 50, 4));
    struct Case {
        const char *lsl, *usl;
    };
    for (const Case& c : {Case{"40", "60"}, Case{"37.5", "65.25"}, Case{"-1e30", "1e30"}, Case{"-1", "1e30"}}) {
        SCOPED_TRACE(std::string(c.lsl) + " " + c.usl);
        set(limits::kLsl, c.lsl);
        set(limits::kUsl, c.usl);
        ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
        const double sd = s.DevStdMax;
        const double below = 100 * Phi((s.LimInfSpec - s.ValMedioInf) / sd);
        const double above = 100 * (1 - Phi((s.LimSupSpec - s.ValMedioSup) / sd));
        // Display rounding, and the half cell the sums take beyond each limit.
        EXPECT_NEAR(number(limits::kBelow), below, 0.05 + 0.03);
        EXPECT_NEAR(number(limits::kAbove), above, 0.05 + 0.03);
    }
    // A lower limit at the lower limit of the mean cuts its curve in half.
    set(limits::kLsl, field(limits::kMeanLower));
    set(limits::kUsl, "60");
    ASSERT_TRUE(press(limits::kNormal));
    EXPECT_EQ(field(limits::kBelow), "50.0");

    // Limits that hold no population (empty ones are both 0): the shares
    // would add up to more than 100%. Their fields stay empty and one
    // sentence says why; the limits of the population are shown all the same.
    for (const Case& c : {Case{"", ""}, Case{"60", "40"}, Case{"50", "50"}}) {
        SCOPED_TRACE(std::string(c.lsl) + " " + c.usl);
        set(limits::kLsl, c.lsl);
        set(limits::kUsl, c.usl);
        ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
        EXPECT_EQ(field(limits::kBelow), "");
        EXPECT_EQ(field(limits::kAbove), "");
        EXPECT_EQ(field(limits::kOutcome),
                  "Con un livello di confidenza del 95% almeno il 95% della popolazione cade entro il limite "
                  "inf. " +
                      field(limits::kTwoSidedLower) + " e sup. " + field(limits::kTwoSidedUpper) + ". " +
                      kLimitiInvertiti);
        EXPECT_NE(field(limits::kTwoSidedLower), "");
    }
}

// The sentences quote the level and the share as typed; the numbers they are
// read as follow the number rules ("99,5" reads as 99).
TEST_F(NormalLimits, SentencesQuoteTheFieldsAsTyped) {
    load(normalSample(40, 10, 1));
    set(limits::kLsl, "7");
    set(limits::kUsl, "13");
    struct Case {
        const char *level, *share, *levelRead, *shareRead;
    };
    const Case cases[] = {
        {"95", "95", "95", "95"},
        {"95.0", "90", "95", "90"},
        {"99,5", "95.00", "99", "95"},
        {" 90", "99,5", "90", "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " / " + c.share);
        set(limits::kConfidence, c.levelRead);
        set(limits::kPopulation, c.shareRead);
        ASSERT_TRUE(press(limits::kNormal));
        const std::string first[] = {field(limits::kMeanLower),     field(limits::kMeanUpper),
                                     field(limits::kSdMax),         field(limits::kTwoSidedLower),
                                     field(limits::kTwoSidedUpper), field(limits::kOneSidedLower),
                                     field(limits::kOneSidedUpper)};

        set(limits::kConfidence, c.level);
        set(limits::kPopulation, c.share);
        ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
        const std::string again[] = {field(limits::kMeanLower),     field(limits::kMeanUpper),
                                     field(limits::kSdMax),         field(limits::kTwoSidedLower),
                                     field(limits::kTwoSidedUpper), field(limits::kOneSidedLower),
                                     field(limits::kOneSidedUpper)};
        EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(again)));
        EXPECT_EQ(field(limits::kOutcome), std::string("Con un livello di confidenza del ") + c.level + "% almeno il " +
                                               c.share + "% della popolazione cade entro il limite inf. " +
                                               field(limits::kTwoSidedLower) + " e sup. " +
                                               field(limits::kTwoSidedUpper) + ". Con un livello di confidenza del " +
                                               c.level + "% non più del " + field(limits::kBelow) +
                                               "% della popolazione cade fuori il limite Inf. di specifica e non più "
                                               "del " +
                                               field(limits::kAbove) + "% cade fuori il limite Sup. di specifica.");
    }
}

TEST_F(NormalLimits, SharesOutsideZeroToHundredAreRefusedAndChangeNothing) {
    load(oneTo(40));
    ASSERT_TRUE(press(limits::kNormal));
    set(limits::kConfidence, "90");  // a new level is not taken either
    for (const char* share : {"", "0", "-1", "100", "101", "x"}) {
        SCOPED_TRACE(std::string("share '") + share + "'");
        set(limits::kPopulation, share);
        expectRefused(limits::kNormal, kQuotaNonAmmessa);
    }
    // A refused level is said first.
    set(limits::kConfidence, "100");
    ASSERT_TRUE(press(limits::kNormal));
    EXPECT_EQ(field(limits::kOutcome), kLivelloNonAmmesso);
}

TEST_F(NormalLimits, NewShareChangesThePopulationLimitsOnlyAndShowsTheChartControls) {
    load(normalSample(50, 20, 2));
    EXPECT_FALSE(f.visible(limits::kChart));
    EXPECT_FALSE(f.visible(limits::kMargin));
    ASSERT_TRUE(press(limits::kNormal));
    EXPECT_TRUE(f.visible(limits::kChart));
    EXPECT_TRUE(f.visible(limits::kMargin));
    const std::string mean[] = {field(limits::kMeanLower), field(limits::kMeanUpper), field(limits::kSdMax)},
                      bil = field(limits::kTwoSidedLower), unil = field(limits::kOneSidedLower);
    set(limits::kPopulation, "99");
    ASSERT_TRUE(press(limits::kNormal));
    EXPECT_EQ(field(limits::kMeanLower), mean[0]);
    EXPECT_EQ(field(limits::kMeanUpper), mean[1]);
    EXPECT_EQ(field(limits::kSdMax), mean[2]);
    EXPECT_LT(number(limits::kTwoSidedLower), readNumber(bil));
    EXPECT_LT(number(limits::kOneSidedLower), readNumber(unil));
}

// All values equal: there is no spread for the limits to stand on. Both
// buttons say so and change nothing else.
TEST_F(NormalLimits, EqualValuesAreRefused) {
    load({3, 3, 3, 3, 3});
    for (const char* button : {limits::kNormal, limits::kJohnson}) {
        SCOPED_TRACE(button);
        expectRefused(button, kValoriUguali);
    }
}

}  // namespace
}  // namespace orva
