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

// Upper α points of the standard normal (R: qnorm(0.975), qnorm(0.95)).
constexpr double kZ025 = 1.959964, kZ05 = 1.644854;

double Phi(double z) { return boost::math::cdf(boost::math::normal(), z); }

AnalysisState shiftedCurves(float inf, float sup, float devStdMax) {
    AnalysisState s;
    s.formLoad();
    s.ValMedioInf = inf;
    s.ValMedioSup = sup;
    s.DevStdMax = devStdMax;
    return s;
}

// Each walk adds the whole cell of a grid point (h·φ) when it reaches the
// point, so the area up to a point x is the integral up to about x + h/2 (on
// the lower side; x − h/2 on the upper side): a limit is the last grid point
// whose cell ends before the exact quantile, between half a step and one and
// a half steps into the tail from it, one step on average. The 32-bit running
// area moves it by a few hundredths of a step at most. `tail` is −1 for a
// lower limit (its tail lies below), +1 for an upper one.
void expectOneStepIntoTheTail(double limit, double exact, double h, int tail) {
    EXPECT_NEAR(limit, exact + tail * h, 0.5 * h + 0.05 * h) << "exact quantile " << exact;
}

// The example of the panel's documentation, to three decimals, and the same
// limits against the exact normal quantiles (grid step 2/1000).
TEST(NormalPopulation, WorkedExampleAndExactQuantiles) {
    AnalysisState s = shiftedCurves(10, 12, 2);
    LimitiPopolazioneNormale(s, 95);
    EXPECT_EQ(patternText(s.LimConfInfBil, 3), "6.078");
    EXPECT_EQ(patternText(s.LimConfInfUnil, 3), "6.708");
    EXPECT_EQ(patternText(s.LimConfSupBil, 3), "15.922");
    EXPECT_EQ(patternText(s.LimConfSupUnil, 3), "15.292");
    const double h = 0.002;
    expectOneStepIntoTheTail(s.LimConfInfBil, 10 - kZ025 * 2, h, -1);
    expectOneStepIntoTheTail(s.LimConfInfUnil, 10 - kZ05 * 2, h, -1);
    expectOneStepIntoTheTail(s.LimConfSupBil, 12 + kZ025 * 2, h, +1);
    expectOneStepIntoTheTail(s.LimConfSupUnil, 12 + kZ05 * 2, h, +1);

    s.LimInfSpec = 6;
    s.LimSupSpec = 18;
    const QuoteFuori q = QuoteFuoriSpecifica(s);
    EXPECT_EQ(patternText(100 * q.inf, 1), "2.3");
    EXPECT_EQ(patternText(100 * q.sup, 1), "0.1");
    // Within one cell of the exact tails Φ(−2) and Φ(−3).
    EXPECT_NEAR(q.inf, Phi(-2), h * 0.027);
    EXPECT_NEAR(q.sup, Phi(-3), h * 0.0023);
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
// drifts (the lower limit lands at z = −1.98) and near 100000 stops moving
// altogether. With 64-bit positions every limit lies one step into its tail
// from the exact quantile, as in the worked example, give or take the rounding of the 32-bit
// field it is stored in (half of 0.0078 near 100000).
TEST_F(NormalLimits, LimitsFarFromZeroLieOneStepFromTheQuantiles) {
    struct Case {
        double mean, sd;
    };
    for (const Case& c : {Case{25.4, 0.01}, Case{100000, 0.5}}) {
        SCOPED_TRACE(c.mean);
        load(normalSample(100, c.mean, c.sd));
        ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
        const double sdMax = s.DevStdMax, h = f32(sdMax / 1000.0);
        struct Limit {
            float value;
            double exact;
            int tail;
        };
        const Limit limits[] = {{s.LimConfInfBil, s.ValMedioInf - kZ025 * sdMax, -1},
                                {s.LimConfSupBil, s.ValMedioSup + kZ025 * sdMax, +1},
                                {s.LimConfInfUnil, s.ValMedioInf - kZ05 * sdMax, -1},
                                {s.LimConfSupUnil, s.ValMedioSup + kZ05 * sdMax, +1}};
        for (const Limit& l : limits) {
            const double storage = (std::nextafter(l.value, INFINITY) - l.value) / 2;
            EXPECT_NEAR(l.value, l.exact + l.tail * h, h / 2 + 0.05 * h + storage);
        }
    }
}

TEST_F(NormalLimits, SharesBelowAndAboveTheLimitsInForce) {
    load(normalSample(200, 50, 4));
    struct Case {
        const char *lsl, *usl;
    };
    for (const Case& c : {Case{"", ""}, Case{"40", "60"}, Case{"37.5", "65.25"}, Case{"-1e30", "1e30"}}) {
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
    // Empty limits are 0, below all of these data: nothing below, everything above.
    set(limits::kLsl, "");
    set(limits::kUsl, "");
    ASSERT_TRUE(press(limits::kNormal));
    EXPECT_EQ(field(limits::kBelow), "0.0");
    EXPECT_EQ(field(limits::kAbove), "100.0");
    // A lower limit at the lower limit of the mean cuts its curve in half.
    set(limits::kLsl, field(limits::kMeanLower));
    ASSERT_TRUE(press(limits::kNormal));
    EXPECT_EQ(field(limits::kBelow), "50.0");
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
        set(limits::kOutcome, "");
        const std::string before = snapshot();
        ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
        EXPECT_EQ(field(limits::kOutcome), kQuotaNonAmmessa);
        set(limits::kOutcome, "");
        EXPECT_EQ(snapshot(), before);
    }
    // A refused level is said first.
    set(limits::kConfidence, "100");
    ASSERT_TRUE(press(limits::kNormal));
    EXPECT_EQ(field(limits::kOutcome), kLivelloNonAmmesso);
}

// A share just above 0 leaves a one-sided target the area never exceeds: the
// walk ends at its grid's end, 5 standard deviations past the mean.
TEST_F(NormalLimits, ATinyShareEndsTheOneSidedWalksAtTheGridEnd) {
    load(oneTo(40));
    set(limits::kPopulation, "1e-9");
    ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
    const double h = f32(s.DevStdMax / 1000.0);
    EXPECT_NEAR(s.LimConfInfUnil, s.ValMedioInf + 5 * s.DevStdMax, h);
    EXPECT_NEAR(s.LimConfSupUnil, s.ValMedioSup - 5 * s.DevStdMax, h);
    expectOneStepIntoTheTail(s.LimConfInfBil, s.ValMedioInf, h, -1);
    expectOneStepIntoTheTail(s.LimConfSupBil, s.ValMedioSup, h, +1);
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

// All values equal: DevStdMax is 0 and the density divides by zero. The
// limits of the mean are shown; nothing after them is.
TEST_F(NormalLimits, EqualValuesFaultInTheDensity) {
    load({3, 3, 3, 3, 3});
    EXPECT_FALSE(press(limits::kNormal));
    EXPECT_EQ(app.lastMessage(), "Divisione per zero nel calcolo dei limiti di confidenza (LimitiPopolazioneNormale)");
    EXPECT_EQ(field(limits::kMeanLower), "3.000");
    EXPECT_EQ(field(limits::kSdMax), "0.000");
    EXPECT_EQ(field(limits::kTwoSidedLower), "");
    EXPECT_EQ(field(limits::kOutcome), "");
    EXPECT_FALSE(f.visible(limits::kChart));
}

}  // namespace
}  // namespace orva
