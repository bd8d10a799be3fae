// The limits of an SB population (Command7): the exact quantiles of the
// fitted SB distribution, what the button shows for the other outcomes of the
// Johnson selection, and the runs it refuses (no SB fit that succeeded, a
// share outside 0 to 100).
//
// Apart from the last test, the Johnson selection and fits are not run here:
// the state fields, the record of the fit and the Johnson panel's fields are
// set as a fit that succeeded leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <string>

#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/skewness_controls.h"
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
    // What the selection (family, β1, β2) and a fit of `fitted` that
    // succeeded leave behind ("" for no fit).
    void chosen(const std::string& family, const Fit& fit = {}, const std::string& fitted = "same") {
        s.JohnsonScelta = family;
        s.Eps = fit.eps;
        s.Lam = fit.lam;
        s.Eta = fit.eta;
        s.Gam = fit.gam;
        const bool aFamily = family == "SB" || family == "SU" || family == "SL";
        const std::string recorded = fitted != "same" ? fitted : aFamily ? family : "";
        if (recorded.empty()) s.UltimoFit.reset();
        else s.UltimoFit = FitJohnson{recorded, fit.eps, fit.lam, fit.gam, fit.eta};
        f.setText(johnson::kBeta1, "0.123");
        f.setText(johnson::kBeta2, "2.456");
        f.setText(johnson::kChoice, family);
    }
};

// Each limit is the exact quantile of the fitted distribution, as its 32-bit
// field holds it; a walk over a grid of (λ − 2e-7)/5000 steps left each one
// up to one and a half steps into its tail, and with λ far wider than the
// data several limits in one step. A symmetric fit (γ = 0) gives two-sided
// limits symmetric about ε + λ/2.
TEST_F(SBLimits, LimitsAreTheExactQuantilesOfTheFit) {
    struct Case {
        Fit fit;
        const char* share;
    };
    const Case cases[] = {
        {{2, 6, 1.5, 0}, "95"},
        {{-1, 3, 1.2, 0.8}, "90"},
        {{100000, 0.5, 0.7, -0.3}, "99"},
        {{0, 10, 3, 0}, "50"},
        // λ ≈ 25 for data at 25 ± 0.01 (ε left at 0): the grid's step was 0.005.
        {{0, 25.012, 1.968, -15.171}, "99.9999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("share ") + c.share + ", gamma " + std::to_string(c.fit.gam));
        chosen("SB", c.fit);
        set(limits::kPopulation, c.share);
        set(limits::kBelow, "kept");
        set(limits::kAbove, "kept");
        ASSERT_TRUE(press(limits::kJohnson)) << app.lastMessage();

        const double t1 = (100 - readNumber(c.share)) / 100, t2 = t1 / 2;
        const struct {
            float value;
            double exact;
        } limits[] = {{s.LimConfInfBil, sbQuantile(c.fit, t2)},
                      {s.LimConfSupBil, sbQuantile(c.fit, 1 - t2)},
                      {s.LimConfInfUnil, sbQuantile(c.fit, t1)},
                      {s.LimConfSupUnil, sbQuantile(c.fit, 1 - t1)}};
        for (const auto& l : limits) {
            const double storage = (std::nextafter(std::fabs(l.value), INFINITY) - std::fabs(l.value)) / 2;
            EXPECT_NEAR(l.value, l.exact, storage + 1e-9 * c.fit.lam) << "exact " << l.exact;
        }
        if (c.fit.gam == 0) {
            EXPECT_NEAR((s.LimConfInfBil + s.LimConfSupBil) / 2.0, c.fit.eps + c.fit.lam / 2, 1e-6 * c.fit.lam);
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
        ASSERT_TRUE(press(limits::kJohnson)) << app.lastMessage();
        EXPECT_EQ(field(limits::kEps), c.eps);
        EXPECT_EQ(field(limits::kLam), c.lam);
        EXPECT_EQ(field(limits::kGam), c.gam);
        EXPECT_EQ(field(limits::kEta), c.eta);
        // The same family without a fit that succeeded (its last one failed):
        // the parameters it left in the state are not shown.
        for (const auto& [name, text] :
             {std::pair{limits::kEps, "e"}, {limits::kLam, "l"}, {limits::kGam, "g"}, {limits::kEta, "h"}})
            set(name, text);
        chosen(c.family, fit, "");
        set(limits::kPopulation, "0");  // the share matters to SB alone
        set(limits::kMeanLower, "");
        ASSERT_TRUE(press(limits::kJohnson)) << app.lastMessage();
        EXPECT_EQ(field(limits::kBeta1), "0.123");
        EXPECT_EQ(field(limits::kBeta2), "2.456");
        EXPECT_EQ(f.get(limits::kJohnsonChoice).caption, "Distribuzione Johnson scelta: " + std::string(c.family));
        EXPECT_EQ(field(limits::kMeanLower), patternText(s.ValMedioInf, 3));  // CalcLimDiConf ran
        EXPECT_EQ(field(limits::kEps), "e");
        EXPECT_EQ(field(limits::kLam), "l");
        EXPECT_EQ(field(limits::kGam), "g");
        EXPECT_EQ(field(limits::kEta), "h");
        const std::string after[] = {field(limits::kTwoSidedLower), field(limits::kTwoSidedUpper),
                                     field(limits::kOneSidedLower), field(limits::kOneSidedUpper),
                                     field(limits::kOutcome)};
        EXPECT_TRUE(std::equal(std::begin(normal), std::end(normal), std::begin(after)));
    }
}

// An SB family without an SB fit that succeeded (none yet, the last one
// failed, or the last one that succeeded was of another family), or a share
// outside 0 to 100: one sentence, and nothing else changes.
TEST_F(SBLimits, RunsWithoutAnSBFitOrWithAnImpossibleShareAreRefused) {
    ASSERT_TRUE(press(limits::kNormal));
    struct Case {
        const char* fitted;
        const char* share;
        const char* sentence;
    };
    const Case cases[] = {
        {"", "95", kSBNonCalcolata}, {"SU", "95", kSBNonCalcolata}, {"SB", "", kQuotaNonAmmessa},
        {"SB", "100", kQuotaNonAmmessa}, {"SB", "-5", kQuotaNonAmmessa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("fit '") + c.fitted + "', share '" + c.share + "'");
        chosen("SB", {1, 4, 1, 0}, c.fitted);
        set(limits::kPopulation, c.share);
        expectRefused(limits::kJohnson, c.sentence);
    }
}

// Eight values near 25: the SB fit faults after ε, λ and η were found, and
// those must not be walked. The limits of the population are refused; what
// the normal case showed stays.
TEST_F(SBLimits, AFitThatFailedLeavesNoLimits) {
    load({24.9974, 25.0051, 24.9977, 24.9968, 24.9907, 24.9979, 25.0111, 25.0042});
    for (const char* c : {submenu::kSkewness, skewness::kStart, submenu::kJohnson, johnson::kStart})
        ASSERT_TRUE(press(c)) << c;
    ASSERT_EQ(s.JohnsonScelta, "SB");
    EXPECT_FALSE(press(sb::kFit));
    EXPECT_EQ(app.lastMessage(),
              "Operazione non valida nel fit Johnson SB (Label9_Click): logaritmo di un numero non positivo");
    EXPECT_FALSE(s.UltimoFit);
    ASSERT_TRUE(press(limits::kNormal));
    const std::string normal[] = {field(limits::kTwoSidedLower), field(limits::kTwoSidedUpper),
                                  field(limits::kOneSidedLower), field(limits::kOneSidedUpper)};
    ASSERT_TRUE(press(limits::kJohnson)) << app.lastMessage();
    EXPECT_EQ(field(limits::kOutcome), kSBNonCalcolata);
    const std::string after[] = {field(limits::kTwoSidedLower), field(limits::kTwoSidedUpper),
                                 field(limits::kOneSidedLower), field(limits::kOneSidedUpper)};
    EXPECT_TRUE(std::equal(std::begin(normal), std::end(normal), std::begin(after)));
}

}  // namespace
}  // namespace orva
