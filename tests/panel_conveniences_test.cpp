// The conveniences beside the panels, without a window: the p-value lines
// after each test's Start (and none after a refusal, a fault or a new file),
// the limits panel's warning after a rejection, the limits typed once, and
// the report's fields and text untouched by any of them.
#include <gtest/gtest.h>

#include <sstream>

#include "app/capability_controller.h"
#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/report.h"
#include "app/skewness_controls.h"
#include "core/numeric.h"
#include "significance/panel_p_values.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::openValues;
using test::press;

// 60 values of a right-skewed process: every test rejects normality.
std::vector<double> skewed() {
    std::vector<double> v;
    for (int i = 0; i < 60; ++i) v.push_back(std::exp(0.05 * i));
    return v;
}

TEST(PanelConveniences, EachTestsStartWritesItsPAndANewFileEmptiesThem) {
    OrvaApp app;
    openValues(app, test::normalSample(150, 25, 0.01));
    Forms& f = app.forms();
    for (const char* entry : {submenu::kChi2, submenu::kDPrime, submenu::kSkewness}) f.click(entry);
    for (const char* start : {chi2::kStart, wtest::kStart, dprime::kStart, skewness::kStart})
        ASSERT_TRUE(press(app, start)) << start;

    // χ² with the statistic as the panel computed it, not as its field
    // shows it, and the panel's degrees of freedom. R:
    //   pchisq(0.018558292124984787, 6, lower.tail = FALSE)  # 0.99999986776358329
    //   pchisq(0.019, 6, lower.tail = FALSE)                 # 0.99999985811844083, the field's
    const int df = app.state().NumClassi - 2;
    ASSERT_EQ(df, 6);
    ASSERT_EQ(f.text(chi2::kStatistic), "0.019");
    EXPECT_NEAR(*app.panelFigures().chiSquare->statistic, 0.018558292124984787, 1e-15);
    const double p = 0.99999986776358329;
    EXPECT_NEAR(*app.besideFigures().chi2P, p, 1e-15);
    EXPECT_EQ(f.get(chi2::kP).caption,
              "p = " + patternText(p, 4) + " (χ² con " + std::to_string(df) + " gradi di libertà)");
    // W refuses 150 values: no p. D', γ1 and γ2 have theirs.
    EXPECT_EQ(f.get(wtest::kP).caption, "");
    EXPECT_FALSE(app.besideFigures().wP);
    EXPECT_EQ(f.get(dprime::kP).caption.rfind("Al 5% (a due code) la normalità non è rifiutata: p > 0.2", 0), 0u)
        << f.get(dprime::kP).caption;
    EXPECT_NE(f.get(skewness::kPGamma1).caption.find("per γ1 (D'Agostino 1970, a due code)"), std::string::npos);
    EXPECT_NE(f.get(skewness::kPGamma2).caption.find("per γ2 (Anscombe e Glynn 1983, a due code)"), std::string::npos);
    EXPECT_DOUBLE_EQ(*app.besideFigures().gamma1P, *skewnessP(app.state().Gamma1, 150).p);

    // The copy of a panel has its line; the report's fields and text do not.
    EXPECT_NE(panelText(f, chi2::kFrame).find("p = "), std::string::npos);

    openValues(app, skewed());
    for (const char* line : {chi2::kP, wtest::kP, dprime::kP, skewness::kPGamma1, skewness::kPGamma2})
        EXPECT_EQ(f.get(line).caption, "") << line;
    EXPECT_FALSE(app.besideFigures().chi2P);
}

TEST(PanelConveniences, AFaultingStartLeavesNoPOfAnOlderRun) {
    OrvaApp app;
    openValues(app, test::normalSample(30, 25, 0.01));
    app.forms().click(submenu::kChi2);
    ASSERT_TRUE(press(app, chi2::kStart));
    ASSERT_FALSE(app.forms().get(chi2::kP).caption.empty());
    app.forms().setText(chi2::kClasses, "0");  // no classes: the test faults
    EXPECT_FALSE(press(app, chi2::kStart));
    EXPECT_EQ(app.forms().get(chi2::kP).caption, "");
    // Two classes: the statistic, but no degrees of freedom and no p.
    app.forms().setText(chi2::kClasses, "2");
    ASSERT_TRUE(press(app, chi2::kStart));
    EXPECT_EQ(app.forms().get(chi2::kP).caption, "p: con meno di 3 classi non si calcola.");
}

TEST(PanelConveniences, TheLimitsPanelWarnsAfterARejectionOnTheseDataOnly) {
    OrvaApp app;
    openValues(app, skewed());
    Forms& f = app.forms();
    f.click(submenu::kLimits);
    EXPECT_FALSE(f.visible(limits::kNormalityNote));
    f.click(submenu::kSkewness);
    ASSERT_TRUE(press(app, skewness::kStart));
    ASSERT_NE(f.text(skewness::kSymmetry).find("RIGETTARE"), std::string::npos);
    EXPECT_TRUE(f.visible(limits::kNormalityNote));
    EXPECT_EQ(
        f.get(limits::kNormalityNote).caption.rfind("Il test di asimmetria e curtosi ha rifiutato la normalità", 0),
        0u);
    ASSERT_TRUE(press(app, limits::kNormal));
    EXPECT_TRUE(f.visible(limits::kNormalityNote));
    // Other data: the warning was of the data before.
    openValues(app, test::normalSample(60, 25, 0.01));
    f.click(submenu::kLimits);
    EXPECT_FALSE(f.visible(limits::kNormalityNote));
}

TEST(PanelConveniences, TheReportIsTheSameWithTheLinesBeside) {
    // The lines are not in the report's fields, and the limits typed in one
    // panel fill the next as the report types them anyway.
    test::TempDir dir;
    const std::string file = dir.write("d.txt", [] {
        std::string t;
        for (double v : test::normalSample(150, 25, 0.01)) t += std::to_string(v) + "\n";
        return t;
    }());
    std::ostringstream out, err;
    ASSERT_EQ(runReport({file, "--json", "--lsl", "24.98"}, out, err), 0) << err.str();
    EXPECT_EQ(out.str().find("Frame3.p"), std::string::npos);
    EXPECT_EQ(out.str().find("Royston"), std::string::npos);
    EXPECT_NE(out.str().find("\"Text5(2)\": \"24.98\""), std::string::npos);
    EXPECT_NE(out.str().find("\"Text5(3)\": \"\""), std::string::npos);
}

TEST(PanelConveniences, LimitsTypedOnceAndNeverGivenLimitsStayEmpty) {
    OrvaApp app;
    openValues(app, test::normalSample(30, 25, 0.01));
    Forms& f = app.forms();
    f.click(submenu::kChi2);
    app.typeText(chi2::kUsl, "25.03");
    // Written by code (the panel's own emptying), a field is no typed limit.
    f.setText(chi2::kLsl, "1");
    f.click(submenu::kJohnson);
    EXPECT_EQ(f.text(johnson::kLsl), "");
    EXPECT_EQ(f.text(johnson::kUsl), "25.03");
    // The capability window takes the upper limit, and no lower limit of 0.
    app.analysis("capability")->open();
    EXPECT_EQ(f.text(capacita::field(capacita::kInput, capacita::kLsl)), "");
    EXPECT_EQ(f.text(capacita::field(capacita::kInput, capacita::kUsl)), "25.03");
    // Typed empty, a limit is no longer given; a text without a number neither.
    app.typeText(johnson::kUsl, "");
    EXPECT_FALSE(app.typedLimits().usl);
    app.typeText(limits::kLsl, "abc");
    EXPECT_FALSE(app.typedLimits().lsl);
    app.typeText(capacita::field(capacita::kInput, capacita::kLsl), "24.5");
    EXPECT_FLOAT_EQ(*app.typedLimits().lsl, 24.5f);
}

}  // namespace
}  // namespace orva
