// The conveniences beside the panels, without a window: the p-value lines
// after each test's Start (and none after a refusal, a fault or a new file),
// the limits panel's warning after a rejection, the limits typed once, and
// the report's fields and text untouched by any of them.
#include <gtest/gtest.h>

#include <sstream>

#include "app/capability_controller.h"
#include "app/report.h"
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
    for (const char* entry : {"Label2(0)", "Label2(2)", "Label2(3)"}) f.click(entry);
    for (const char* start : {"Command1", "Command2", "Command3", "Command4"}) ASSERT_TRUE(press(app, start)) << start;

    // χ² with the panel's statistic and degrees of freedom.
    const int df = app.state().NumClassi - 2;
    const double p = *chiSquareP(readNumber(f.text("Text1(9)")), df).p;
    EXPECT_EQ(f.get(kPChi2).caption, "p = " + patternText(p, 4) + " (χ² con " + std::to_string(df) + " gradi di libertà)");
    EXPECT_DOUBLE_EQ(*app.besideFigures().chi2P, p);
    // W refuses 150 values: no p. D', γ1 and γ2 have theirs.
    EXPECT_EQ(f.get(kPW).caption, "");
    EXPECT_FALSE(app.besideFigures().wP);
    EXPECT_EQ(f.get(kPDPrimo).caption.rfind("Al 5% (a due code) la normalità non è rifiutata: p > 0.2", 0), 0u)
        << f.get(kPDPrimo).caption;
    EXPECT_NE(f.get(kPGamma1).caption.find("per γ1 (D'Agostino 1970, a due code)"), std::string::npos);
    EXPECT_NE(f.get(kPGamma2).caption.find("per γ2 (Anscombe e Glynn 1983, a due code)"), std::string::npos);
    EXPECT_DOUBLE_EQ(*app.besideFigures().gamma1P, *skewnessP(app.state().Gamma1, 150).p);

    // The copy of a panel has its line; the report's fields and text do not.
    EXPECT_NE(panelText(f, "Frame3").find("p = "), std::string::npos);

    openValues(app, skewed());
    for (const char* line : {kPChi2, kPW, kPDPrimo, kPGamma1, kPGamma2}) EXPECT_EQ(f.get(line).caption, "") << line;
    EXPECT_FALSE(app.besideFigures().chi2P);
}

TEST(PanelConveniences, AFaultingStartLeavesNoPOfAnOlderRun) {
    OrvaApp app;
    openValues(app, test::normalSample(30, 25, 0.01));
    app.forms().click("Label2(0)");
    ASSERT_TRUE(press(app, "Command1"));
    ASSERT_FALSE(app.forms().get(kPChi2).caption.empty());
    app.forms().setText("Text1(0)", "0");  // no classes: the test faults
    EXPECT_FALSE(press(app, "Command1"));
    EXPECT_EQ(app.forms().get(kPChi2).caption, "");
    // Two classes: the statistic, but no degrees of freedom and no p.
    app.forms().setText("Text1(0)", "2");
    ASSERT_TRUE(press(app, "Command1"));
    EXPECT_EQ(app.forms().get(kPChi2).caption, "p: con meno di 3 classi non si calcola.");
}

TEST(PanelConveniences, TheLimitsPanelWarnsAfterARejectionOnTheseDataOnly) {
    OrvaApp app;
    openValues(app, skewed());
    Forms& f = app.forms();
    f.click("Label2(5)");
    EXPECT_FALSE(f.visible(kAvvisoNormalita));
    f.click("Label2(3)");
    ASSERT_TRUE(press(app, "Command4"));
    ASSERT_NE(f.text("Text4(5)").find("RIGETTARE"), std::string::npos);
    EXPECT_TRUE(f.visible(kAvvisoNormalita));
    EXPECT_EQ(f.get(kAvvisoNormalita).caption.rfind("Il test di asimmetria e curtosi ha rifiutato la normalità", 0), 0u);
    ASSERT_TRUE(press(app, "Command6"));
    EXPECT_TRUE(f.visible(kAvvisoNormalita));
    // Other data: the warning was of the data before.
    openValues(app, test::normalSample(60, 25, 0.01));
    f.click("Label2(5)");
    EXPECT_FALSE(f.visible(kAvvisoNormalita));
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
    f.click("Label2(0)");
    app.typeText("Text1(8)", "25.03");
    // Written by code (the panel's own emptying), a field is no typed limit.
    f.setText("Text1(7)", "1");
    f.click("Label2(4)");
    EXPECT_EQ(f.text("Text5(2)"), "");
    EXPECT_EQ(f.text("Text5(3)"), "25.03");
    // The capability window takes the upper limit, and no lower limit of 0.
    app.analysis("capability")->open();
    EXPECT_EQ(f.text(capacita::field(capacita::kInput, capacita::kLsl)), "");
    EXPECT_EQ(f.text(capacita::field(capacita::kInput, capacita::kUsl)), "25.03");
    // Typed empty, a limit is no longer given; a text without a number neither.
    app.typeText("Text5(3)", "");
    EXPECT_FALSE(app.typedLimits().usl);
    app.typeText("Text9(7)", "abc");
    EXPECT_FALSE(app.typedLimits().lsl);
    app.typeText(capacita::field(capacita::kInput, capacita::kLsl), "24.5");
    EXPECT_FLOAT_EQ(*app.typedLimits().lsl, 24.5f);
}

}  // namespace
}  // namespace orva
