// The limits of an SB population (Command7): the walks over the fitted SB
// density against the exact quantiles of the SB distribution, what the button
// shows for the other outcomes of the Johnson selection, and the runs it
// refuses (no SB fit, a share outside 0 to 100).
//
// The Johnson selection and fits are not run here: the state fields and the
// Johnson panel's fields are set as they leave them.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <string>

#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "limits/sentences.h"
#include "support/limits_panel.h"

namespace orva {
namespace {

using test::LimitsPanel;
using test::oneTo;

struct Fit {
    double eps, lam, eta, gam;
};

// The SB quantile: z = γ + η·ln((x − ε)/(ε + λ − x)) is standard normal, so
// x(p) = ε + λ / (1 + exp(−(Φ⁻¹(p) − γ)/η)) (Johnson 1949).
double sbQuantile(const Fit& f, double p) {
    const double z = boost::math::quantile(boost::math::normal(), p);
    return f.eps + f.lam / (1 + std::exp(-(z - f.gam) / f.eta));
}

class SBLimits : public LimitsPanel {
protected:
    SBLimits() { load(oneTo(25)); }
    // What the selection (family, β1, β2) and the fit leave behind.
    void chosen(const std::string& family, const Fit& fit = {}) {
        s.JohnsonScelta = family;
        s.Eps = fit.eps;
        s.Lam = fit.lam;
        s.Eta = fit.eta;
        s.Gam = fit.gam;
        f.setText(johnson::kBeta1, "0.123");
        f.setText(johnson::kBeta2, "2.456");
        f.setText(johnson::kChoice, family);
    }
};

// Each limit is the last grid point whose cell (Passo·Y) still keeps the
// running share at or below its target: between half a step and one and a
// half steps into its tail from the exact quantile. Each tail therefore holds
// at most its share of the exact distribution. A symmetric fit (γ = 0) gives
// two-sided limits symmetric about ε + λ/2.
TEST_F(SBLimits, LimitsLieOneStepIntoTheTailsOfTheExactQuantiles) {
    struct Case {
        Fit fit;
        const char* share;
    };
    const Case cases[] = {
        {{2, 6, 1.5, 0}, "95"},
        {{-1, 3, 1.2, 0.8}, "90"},
        {{100000, 0.5, 0.7, -0.3}, "99"},
        {{0, 10, 3, 0}, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("share ") + c.share + ", gamma " + std::to_string(c.fit.gam));
        chosen("SB", c.fit);
        set(limits::kPopulation, c.share);
        set(limits::kBelow, "kept");
        set(limits::kAbove, "kept");
        ASSERT_TRUE(press(limits::kJohnson)) << app.lastMessage();

        const double passo = f32((c.fit.lam - 2e-7f) / 5000);
        EXPECT_EQ(s.Passo, static_cast<float>(passo));
        EXPECT_EQ(s.ScartoEstremi, 1e-7f);
        const double t1 = (100 - readNumber(c.share)) / 100, t2 = t1 / 2;
        struct Limit {
            float value;
            double exact;
            int tail;
        };
        const Limit limits[] = {{s.LimConfInfBil, sbQuantile(c.fit, t2), -1},
                                {s.LimConfSupBil, sbQuantile(c.fit, 1 - t2), +1},
                                {s.LimConfInfUnil, sbQuantile(c.fit, t1), -1},
                                {s.LimConfSupUnil, sbQuantile(c.fit, 1 - t1), +1}};
        for (const Limit& l : limits) {
            const double storage = (std::nextafter(l.value, INFINITY) - l.value) / 2;
            EXPECT_NEAR(l.value, l.exact + l.tail * passo, 0.55 * passo + storage) << "exact " << l.exact;
        }
        if (c.fit.gam == 0) {
            EXPECT_NEAR((s.LimConfInfBil + s.LimConfSupBil) / 2.0, c.fit.eps + c.fit.lam / 2, passo);
        }

        EXPECT_EQ(field(limits::kTwoSidedLower), patternText(s.LimConfInfBil, 4));
        EXPECT_EQ(field(limits::kTwoSidedUpper), patternText(s.LimConfSupBil, 4));
        EXPECT_EQ(field(limits::kOneSidedLower), patternText(s.LimConfInfUnil, 4));
        EXPECT_EQ(field(limits::kOneSidedUpper), patternText(s.LimConfSupUnil, 4));
        // One sentence; the shares outside the specification limits stay.
        EXPECT_EQ(field(limits::kOutcome), "Con un livello di confidenza del 95% almeno il " + std::string(c.share) +
                                               "% della popolazione cade entro il limite inf. " +
                                               field(limits::kTwoSidedLower) + " e sup. " +
                                               field(limits::kTwoSidedUpper) + ". ");
        EXPECT_EQ(field(limits::kBelow), "kept");
        EXPECT_EQ(field(limits::kAbove), "kept");
    }
}

TEST_F(SBLimits, CopiesTheJohnsonResultsForEveryFamily) {
    const Fit fit{1.25, 4.5, 0.75, -0.5};
    set(limits::kConfidence, "90");
    ASSERT_TRUE(press(limits::kNormal));  // limits and sentences of the normal case
    const std::string normal[] = {field(limits::kTwoSidedLower), field(limits::kTwoSidedUpper),
                                  field(limits::kOneSidedLower), field(limits::kOneSidedUpper),
                                  field(limits::kOutcome)};

    struct Case {
        const char* family;
        const char *eps, *lam, *gam, *eta;  // Text9(19) to Text9(22) afterwards
    };
    const Case cases[] = {
        {"SU", "1.250", "4.500", "-0.500", "0.750"},
        {"SL", "1.250", "", "-0.500", "0.750"},
        // Any other outcome of the selection, or none yet: no parameters.
        {"* IMPOSSIBLE AREA *", "e", "l", "g", "h"},
        {"", "e", "l", "g", "h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("family '") + c.family + "'");
        for (const auto& [name, text] : {std::pair{limits::kEps, "e"}, std::pair{limits::kLam, "l"},
                                         std::pair{limits::kGam, "g"}, std::pair{limits::kEta, "h"}})
            set(name, text);
        chosen(c.family, fit);
        set(limits::kPopulation, "0");  // the share matters to SB alone
        set(limits::kMeanLower, "");
        ASSERT_TRUE(press(limits::kJohnson)) << app.lastMessage();
        EXPECT_EQ(field(limits::kBeta1), "0.123");
        EXPECT_EQ(field(limits::kBeta2), "2.456");
        EXPECT_EQ(f.get(limits::kJohnsonChoice).caption, "Distribuzione Johnson scelta: " + std::string(c.family));
        EXPECT_EQ(field(limits::kMeanLower), patternText(s.ValMedioInf, 3));  // CalcLimDiConf ran
        EXPECT_EQ(field(limits::kEps), c.eps);
        EXPECT_EQ(field(limits::kLam), c.lam);
        EXPECT_EQ(field(limits::kGam), c.gam);
        EXPECT_EQ(field(limits::kEta), c.eta);
        const std::string after[] = {field(limits::kTwoSidedLower), field(limits::kTwoSidedUpper),
                                     field(limits::kOneSidedLower), field(limits::kOneSidedUpper),
                                     field(limits::kOutcome)};
        EXPECT_TRUE(std::equal(std::begin(normal), std::end(normal), std::begin(after)));
    }
}

// An SB family without an SB grid to walk (λ still 0 before any fit, or at or
// below 2e-7, where the step (λ − 2e-7)/5000 is not positive), or a share
// outside 0 to 100: one sentence, and nothing else changes.
TEST_F(SBLimits, RunsWithoutAnSBGridOrWithAnImpossibleShareAreRefused) {
    ASSERT_TRUE(press(limits::kNormal));
    struct Case {
        double lam;
        const char* share;
        const char* sentence;
    };
    const Case cases[] = {
        {0, "95", kSBNonCalcolata},     {2e-7f, "95", kSBNonCalcolata}, {1e-7, "95", kSBNonCalcolata},
        {-3, "95", kSBNonCalcolata},    {4, "", kQuotaNonAmmessa},      {4, "100", kQuotaNonAmmessa},
        {4, "-5", kQuotaNonAmmessa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lambda " + std::to_string(c.lam) + ", share '" + c.share + "'");
        chosen("SB", {1, c.lam, 1, 0});
        set(limits::kPopulation, c.share);
        set(limits::kOutcome, "");
        const std::string before = snapshot();
        ASSERT_TRUE(press(limits::kJohnson)) << app.lastMessage();
        EXPECT_EQ(field(limits::kOutcome), c.sentence);
        set(limits::kOutcome, "");
        EXPECT_EQ(snapshot(), before);
    }
}

// A fitted density that is 0 everywhere (η = 0) leaves no total to divide by.
TEST_F(SBLimits, AZeroDensityIsAFaultAfterTheParametersAreShown) {
    chosen("SB", {0, 5, 0, 0});
    EXPECT_FALSE(press(limits::kJohnson));
    EXPECT_EQ(app.lastMessage(), "Divisione per zero nel calcolo dei limiti di confidenza (LimitiPopolazioneSB)");
    EXPECT_EQ(field(limits::kLam), "5.000");
    EXPECT_EQ(field(limits::kTwoSidedLower), "");
}

}  // namespace
}  // namespace orva
