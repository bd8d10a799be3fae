// The Johnson panel's Start: the family chosen from (β1, β2) with the
// sub-panel it shows, the SU table entries, the quality indexes, the panel
// hiding itself before the skewness analysis, and its faults.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/johnson_controls.h"
#include "app/skewness_controls.h"
#include "core/numeric.h"
#include "johnson/family_selection.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::openValues;
using test::press;

const std::string kGamma1 = "*** Analisi impossibile: valore troppo grande di GAMMA1***";
const std::string kGamma2 = "*** Analisi impossibile: valore troppo grande di GAMMA2***";
const std::string kImpossible = "* IMPOSSIBLE AREA *";

// Data 8, 10, 12 (mean 10, standard deviation 2) with the skewness analysis
// run, and the Johnson panel open.
class JohnsonPanel : public ::testing::Test {
protected:
    void SetUp() override {
        openValues(app, {8, 10, 12});
        ASSERT_TRUE(press(app, skewness::kStart));
        app.Label2_Click(4);
    }
    bool start(const std::string& beta1, const std::string& beta2) {
        f.setText(johnson::kBeta1, beta1);
        f.setText(johnson::kBeta2, beta2);
        return press(app, johnson::kStart);
    }
    // The one sub-panel shown, or none.
    std::optional<std::string> shownSubPanel() const {
        std::optional<std::string> shown;
        for (const char* frame : {sb::kFrame, su::kFrame, sl::kFrame})
            if (f.visible(frame)) {
                EXPECT_FALSE(shown) << "both " << *shown << " and " << frame;
                shown = frame;
            }
        return shown;
    }

    OrvaApp app;
    Forms& f = app.forms();
    AnalysisState& s = app.state();
};

TEST_F(JohnsonPanel, FamilyAndSubPanelFromTheSamplePoint) {
    struct Case {
        const char* beta1;
        const char* beta2;
        std::string outcome;
        const char* frame;  // the sub-panel shown; nullptr: those of the run before stay
    };
    const Case cases[] = {
        {"0", "3", "SL", sl::kFrame},           // the normal point lies on both edges of the SL band
        {"0", "1", "SB", sb::kFrame},            // on the edge of the impossible area
        {"0", "0.999", kImpossible, nullptr},
        {"1", "4.9", "SB", sb::kFrame},          // B_L = 4.9084
        {"1", "4.93", "SL", sl::kFrame},
        {"1", "5", "SU", su::kFrame},            // B_U = 4.9608
        {"0.2", "3.38", "SB", sb::kFrame},       // B_L = 3.3817
        {"0.2", "3.40", "SU", su::kFrame},       // B_U = 3.3922
        {"96", "99", "SB", sb::kFrame},          // β1 = 96 still goes on
        {"97", "5", kGamma1, nullptr},
        {"10", "150", kGamma2, nullptr},
        {"60", "110", kGamma2, sb::kFrame},      // SB first, then the message over it
        {"-1", "2", "SU", su::kFrame},           // typed by hand: the SL band turns over
        {"-1", "1.05", "SU", su::kFrame},        // SB holds too, and SU after it decides
        {"-10", "-10", "SU", su::kFrame},        // the impossible area, then SU
        {"0.5", "100", "SU", su::kFrame},
        {"0.5", "100.001", kGamma2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("b1 = ") + c.beta1 + ", b2 = " + c.beta2);
        // A sub-panel left from an earlier run.
        for (const char* frame : {sb::kFrame, su::kFrame, sl::kFrame}) f.setVisible(frame, false);
        f.setVisible(su::kFrame, true);
        ASSERT_TRUE(start(c.beta1, c.beta2)) << app.lastMessage();
        EXPECT_EQ(s.JohnsonScelta, c.outcome);
        EXPECT_EQ(f.text(johnson::kChoice), c.outcome);
        EXPECT_EQ(shownSubPanel(), std::optional<std::string>(c.frame ? c.frame : su::kFrame));
        EXPECT_EQ(s.Beta1, static_cast<float>(readNumber(c.beta1)));
        EXPECT_EQ(s.Beta2, static_cast<float>(readNumber(c.beta2)));
    }
}

TEST_F(JohnsonPanel, SuWritesTheEntriesOfItsTables) {
    f.setText(su::kRootBeta1, "old");
    f.setText(su::kBeta2, "old");
    ASSERT_TRUE(start("1", "5"));
    EXPECT_EQ(f.text(su::kRootBeta1), "1.00");
    EXPECT_EQ(f.text(su::kBeta2), "5.00");
    ASSERT_TRUE(start("0.3025", "7.456"));
    EXPECT_EQ(f.text(su::kRootBeta1), "0.55");
    EXPECT_EQ(f.text(su::kBeta2), "7.46");
    ASSERT_TRUE(start("-1", "2"));  // √|β1|
    EXPECT_EQ(f.text(su::kRootBeta1), "1.00");
    EXPECT_EQ(f.text(su::kBeta2), "2.00");
    // Another family leaves them alone.
    ASSERT_TRUE(start("0", "3"));
    EXPECT_EQ(f.text(su::kRootBeta1), "1.00");
}

TEST_F(JohnsonPanel, QualityIndexesAndLimitsReadFromThePanel) {
    struct Case {
        const char *classes, *lsl, *usl;
        std::int16_t numClassi;
        float limInf, limSup;
        const char *lower, *upper;
    };
    const Case cases[] = {
        {"9", "4", "15", 9, 4, 15, "3.000", "2.500"},
        {"6.5", "", "", 6, 0, 0, "5.000", "-5.000"},  // halves to even; empty limits are 0: ±ValMedio/DevStd
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes);
        f.setText(johnson::kClasses, c.classes);
        f.setText(johnson::kLsl, c.lsl);
        f.setText(johnson::kUsl, c.usl);
        ASSERT_TRUE(start("0", "3"));
        EXPECT_EQ(f.text(johnson::kLowerIndex), c.lower);
        EXPECT_EQ(f.text(johnson::kUpperIndex), c.upper);
        EXPECT_EQ(s.NumClassi, c.numClassi);
        EXPECT_EQ(s.LimInfSpec, c.limInf);
        EXPECT_EQ(s.LimSupSpec, c.limSup);
    }
}

TEST(JohnsonPanelBeforeTheSkewnessAnalysis, StartHidesThePanelAndChangesNothing) {
    OrvaApp app;
    Forms& f = app.forms();
    openValues(app, {8, 10, 12});
    app.Label2_Click(4);
    ASSERT_TRUE(f.visible(johnson::kFrame));
    f.setText(johnson::kClasses, "9");
    f.setText(johnson::kLsl, "4");
    f.setText(johnson::kBeta1, "1");
    f.setText(johnson::kBeta2, "5");
    const std::int16_t classes = app.state().NumClassi;
    ASSERT_TRUE(press(app, johnson::kStart));
    EXPECT_FALSE(f.visible(johnson::kFrame));
    EXPECT_EQ(app.state().NumClassi, classes);
    EXPECT_EQ(app.state().LimInfSpec, 0.0f);
    EXPECT_EQ(app.state().Beta1, 0.0f);
    EXPECT_EQ(app.state().JohnsonScelta, "");
    for (const int i : {4, 5, 8}) EXPECT_EQ(f.text(ctl(johnson::kFields, i)), "") << i;
    for (const char* frame : {sb::kFrame, su::kFrame, sl::kFrame}) EXPECT_FALSE(f.visible(frame));
}

TEST(JohnsonPanelFaults, NoSpreadIsRefusedAndTooManyClassesFaultAndTheProgramGoesOn) {
    OrvaApp app;
    Forms& f = app.forms();
    openValues(app, {4, 4, 4, 4});
    app.Label2_Click(4);
    f.setText(johnson::kClasses, "7");
    f.setText(johnson::kLsl, "3");
    // No quality indexes, no β1 and β2: the family's field says why, and
    // nothing else changes.
    EXPECT_TRUE(press(app, johnson::kStart)) << app.lastMessage();
    EXPECT_EQ(f.text(johnson::kChoice), kValoriUguali);
    EXPECT_EQ(app.state().NumClassi, 5);
    EXPECT_EQ(app.state().LimInfSpec, 0.0f);
    EXPECT_EQ(f.text(johnson::kLowerIndex), "");
    EXPECT_TRUE(f.visible(johnson::kFrame));

    openValues(app, {8, 10, 12});
    ASSERT_TRUE(press(app, skewness::kStart));
    app.Label2_Click(4);
    f.setText(johnson::kClasses, "40000");
    EXPECT_FALSE(press(app, johnson::kStart));
    EXPECT_EQ(app.lastMessage(), "Overflow nella scelta della distribuzione di Johnson (Command5_Click)");
    EXPECT_EQ(app.state().NumClassi, 5);
    f.setText(johnson::kClasses, "5");
    EXPECT_TRUE(press(app, johnson::kStart));
}

}  // namespace
}  // namespace orva
