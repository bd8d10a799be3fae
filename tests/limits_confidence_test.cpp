// The confidence limits of the mean and of the standard deviation
// (CalcLimDiConf, run by both buttons of the confidence-limit panel): the
// exact quantiles against independent figures, the t/chi-square path up to 30
// values and the normal path above, and the levels the panel refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/limits_controls.h"
#include "limits/confidence.h"
#include "limits/sentences.h"
#include "support/limits_panel.h"

namespace orva {
namespace {

using test::LimitsPanel;
using test::oneTo;

// ---------------------------------------------------------------------------
// Quantiles. Reference values: R's qt(), qchisq() and qnorm() (recomputed to
// 30 digits with mpmath from the regularised incomplete beta and gamma
// functions); to the digits printed they are those of the t and chi-square
// tables of Abramowitz & Stegun, tables 26.7 to 26.9.

enum class Kind { T, Chi2Lower, Normal };

TEST(ConfidenceQuantiles, AgreeWithIndependentFigures) {
    struct Case {
        Kind kind;
        double nu, alpha2;  // alpha2 in percent, as the panel uses it
        double expected;
    };
    const Case cases[] = {
        {Kind::T, 9, 2.5, 2.262157},        {Kind::T, 1, 2.5, 12.706205},
        {Kind::T, 29, 2.5, 2.045230},       {Kind::T, 29, 0.5, 2.756386},
        {Kind::T, 2, 0.5, 9.924843},        {Kind::T, 9, 5, 1.833113},
        {Kind::Chi2Lower, 9, 2.5, 2.700389}, {Kind::Chi2Lower, 1, 2.5, 0.000982069},
        {Kind::Chi2Lower, 29, 2.5, 16.047072}, {Kind::Chi2Lower, 29, 0.5, 13.121149},
        {Kind::Chi2Lower, 2, 0.5, 0.0100250836}, {Kind::Chi2Lower, 9, 5, 3.325113},
        {Kind::Normal, 0, 2.5, 1.959964},   {Kind::Normal, 0, 0.5, 2.575829},
        {Kind::Normal, 0, 5, 1.644854},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("nu " + std::to_string(c.nu) + " alpha2 " + std::to_string(c.alpha2));
        const float q = c.kind == Kind::T           ? QuantileT(c.nu, c.alpha2)
                        : c.kind == Kind::Chi2Lower ? QuantileChi2Inf(c.nu, c.alpha2)
                                                    : QuantileNormale(c.alpha2);
        // The reference's last digit, and the rounding to 32 bits.
        EXPECT_NEAR(q, c.expected, 5e-7 + 2e-7 * c.expected);
    }
}

TEST(ConfidenceQuantiles, ImpossibleArgumentsAreFaultsNotForeignExceptions) {
    struct Case {
        const char* what;
        float (*quantile)();
        FaultKind kind;
    };
    const Case cases[] = {
        {"one value: nu = 0", [] { return QuantileT(0, 2.5); }, FaultKind::DivisionByZero},
        {"no value: nu = -1", [] { return QuantileChi2Inf(-1, 2.5); }, FaultKind::InvalidOperation},
        {"level 100: no tail", [] { return QuantileT(9, 0); }, FaultKind::Overflow},
        {"level above 100", [] { return QuantileNormale(-1); }, FaultKind::InvalidOperation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.quantile();
            ADD_FAILURE() << "no fault";
        } catch (const Fault& fault) {
            EXPECT_EQ(fault.kind(), c.kind) << fault.what();
        }
    }
}

// ---------------------------------------------------------------------------
// The limits on the panel.

class Confidence : public LimitsPanel {};

// Up to 30 values: Student's t and chi-square with N − 1 degrees of freedom;
// from 31 on: the standard normal and the large-sample limit of the standard
// deviation. Data 1..N have mean (N + 1)/2 and standard deviation
// √(N(N + 1)/12).
TEST_F(Confidence, SmallSamplesTakeTAndChiSquareLargerOnesTheNormal) {
    struct Case {
        int n;
        double quantile;  // tq or zq at 95%
        double devStdFactor;
        bool normalPath;
    };
    const double z = 1.959964;
    const Case cases[] = {
        {10, 2.262157, std::sqrt(9 / 2.700389), false},  // DevStd · 1.8257
        {30, 2.045230, std::sqrt(29 / 16.047072), false},
        {31, z, 1 / (1 - z / std::sqrt(62.0)), true},
        {200, z, 1 / (1 - z / std::sqrt(400.0)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("N = " + std::to_string(c.n));
        load(oneTo(c.n));
        set(limits::kLsl, "1.5");
        set(limits::kUsl, "9");
        s.AreaCum = -1;  // untouched by the t path
        // Without a Johnson family the second button runs CalcLimDiConf alone.
        ASSERT_TRUE(press(limits::kJohnson)) << app.lastMessage();

        const double mean = (c.n + 1) / 2.0, sd = std::sqrt(c.n * (c.n + 1) / 12.0);
        const double half = c.quantile * sd / std::sqrt(c.n);
        EXPECT_NEAR(s.ValMedioInf, mean - half, 2e-6 * mean);
        EXPECT_NEAR(s.ValMedioSup, mean + half, 2e-6 * mean);
        EXPECT_NEAR(s.DevStdMax, sd * c.devStdFactor, 2e-6 * sd);
        EXPECT_NEAR(number(limits::kMeanLower), mean - half, 5.1e-4);
        EXPECT_NEAR(number(limits::kMeanUpper), mean + half, 5.1e-4);
        EXPECT_NEAR(number(limits::kSdMax), sd * c.devStdFactor, 5.1e-4);
        // The exact area of the standard normal density over [−5, 5] on the
        // normal path; nothing on the t path.
        EXPECT_FLOAT_EQ(s.AreaCum, c.normalPath ? 0.99999942669685624f : -1.0f);
        // The specification limits typed in the panel hold for the whole program.
        EXPECT_EQ(s.LimInfSpec, 1.5f);
        EXPECT_EQ(s.LimSupSpec, 9.0f);
    }
}

TEST_F(Confidence, LevelsOutsideZeroToHundredAreRefusedAndChangeNothing) {
    load(oneTo(12));
    ASSERT_TRUE(press(limits::kNormal));
    for (const char* button : {limits::kNormal, limits::kJohnson})
        for (const char* level : {"", "0", "-5", "100", "100.0", "150", "1e3", "abc"}) {
            SCOPED_TRACE(std::string(button) + " at level '" + level + "'");
            set(limits::kConfidence, level);
            set(limits::kLsl, "3");  // a new specification limit is not taken either
            expectRefused(button, kLivelloNonAmmesso);
        }
    // Just inside the interval the limits are computed.
    for (const char* level : {"0.001", "99.999"}) {
        SCOPED_TRACE(level);
        set(limits::kConfidence, level);
        ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
        EXPECT_NE(field(limits::kOutcome), kLivelloNonAmmesso);
        EXPECT_EQ(s.LimInfSpec, 3.0f);
    }
    EXPECT_NEAR(s.ValMedioSup - s.ValMedio, QuantileT(11, 0.0005) * s.DevStd / std::sqrt(12.0), 1e-4);
}

// Within about 3e-13 of 100, zq passes √(2N) at N = 31: the large-sample
// limit of the standard deviation does not exist. Both buttons refuse the
// level with a sentence, before anything is computed; at N = 150 the same
// level has its limit, and at N = 30 the chi-square path always has one.
TEST_F(Confidence, ALevelWithoutALargeSampleLimitOfTheDeviationIsRefused) {
    load(oneTo(31));
    set(limits::kConfidence, "99.99999999999999");
    ASSERT_GT(QuantileNormale((100 - 99.99999999999999) / 2), std::sqrt(62.0));
    for (const char* button : {limits::kNormal, limits::kJohnson}) {
        SCOPED_TRACE(button);
        expectRefused(button, kLivelloTroppoAlto);
    }
    for (const int n : {30, 150}) {
        SCOPED_TRACE(n);
        load(oneTo(n));
        set(limits::kConfidence, "99.99999999999999");
        ASSERT_TRUE(press(limits::kNormal)) << app.lastMessage();
        EXPECT_GT(number(limits::kSdMax), s.DevStd);
        EXPECT_NE(field(limits::kOutcome), kLivelloTroppoAlto);
    }
}

}  // namespace
}  // namespace orva
