// The report's steps "skewness", "johnson" and "johnson_fit": after the
// normality steps, each panel opened from the sub-menu and started, then the
// fit of the family chosen; every field of the panel (and of the Johnson
// sub-panels) exactly as the window shows it after the same clicks.
#include <gtest/gtest.h>

#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/johnson_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/skewness_controls.h"
#include "support/loaded_app.h"
#include "support/report_json.h"

namespace orva {
namespace {

using test::Json;
using test::runOrva;
using test::TempDir;

std::string text(const Json& j) { return j.get<std::string>(); }

// The keys of the steps, in the order the report wrote them.
std::vector<std::string> stepKeys(const Json& steps) {
    std::vector<std::string> keys;
    for (const auto& [key, step] : steps.items()) keys.push_back(key);
    return keys;
}

// The clicks of the report, in the window.
OrvaApp& runAsTheReport(OrvaApp& app, const std::string& file, const std::string& classes, const std::string& lsl,
                        const std::string& usl) {
    Forms& f = app.forms();
    app.Open_Click(file);
    app.event("", [&] {
        f.click(submenu::kChi2);
        if (!classes.empty()) f.setText(chi2::kClasses, classes);
        f.setText(chi2::kLsl, lsl);
        f.setText(chi2::kUsl, usl);
        f.click(chi2::kStart);
    });
    app.event("", [&] {
        f.click(submenu::kW);
        f.setText(wtest::kLevel, "95");
        f.click(wtest::kStart);
    });
    app.event("", [&] {
        f.click(submenu::kDPrime);
        f.click(dprime::kStart);
    });
    app.event("", [&] {
        f.click(submenu::kSkewness);
        f.click(skewness::kStart);
    });
    app.event("", [&] {
        f.click(submenu::kJohnson);
        f.setText(johnson::kLsl, lsl);
        f.setText(johnson::kUsl, usl);
        f.click(johnson::kStart);
    });
    return app;
}

using Typed = std::vector<std::pair<std::string, std::string>>;

// The report's last step in the window: a first click where the report makes
// one ("Calcola γ e η"), the fields typed, then the click of the fit.
void fitAsTheReport(OrvaApp& app, const Typed& typed, const std::string& label, const std::string& first = "") {
    app.event("", [&] {
        if (!first.empty()) app.forms().click(first);
        for (const auto& [field, text] : typed) app.forms().setText(field, text);
        app.forms().click(label);
    });
}

TEST(ShapeJohnsonReport, StepsShowWhatThePanelsShow) {
    TempDir dir;
    std::string data;
    const boost::math::lognormal d(0.0, 0.5);
    for (int i = 0; i < 60; ++i) data += test::fixedNumber(20 + 3 * boost::math::quantile(d, (i + 0.5) / 60)) + "\n";
    const std::string file = dir.write("skewed.txt", data);

    const auto r = runOrva("report '" + file + "' --json --classes 7 --lsl 18 --usl 30");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json doc = Json::parse(r.out);
    const Json& steps = doc["steps"];
    const std::vector<std::string> keys = stepKeys(steps);
    ASSERT_GE(keys.size(), 6u);
    EXPECT_EQ(keys[3], "dprime");
    EXPECT_EQ(keys[4], "skewness");
    EXPECT_EQ(keys[5], "johnson");

    OrvaApp app;
    runAsTheReport(app, file, "7", "18", "30");
    for (const auto& [key, panel] : {std::pair{"skewness", skewness::kFrame}, std::pair{"johnson", johnson::kFrame}}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(steps[key]["error"].is_null());
        test::expectPanelFields(steps[key], app.forms(), panel);
    }
    const Json& johnson = steps["johnson"]["fields"];
    EXPECT_EQ(text(johnson["Text5(1)"]), "7");  // the classes in force
    EXPECT_EQ(text(johnson["Text5(2)"]), "18");
    EXPECT_EQ(text(johnson["Text5(3)"]), "30");
    EXPECT_EQ(text(johnson["Text5(8)"]), app.state().JohnsonScelta);
    EXPECT_FALSE(text(johnson["Text5(4)"]).empty());
    EXPECT_EQ(text(steps["skewness"]["fields"]["Text4(0)"]), "60");

    // The text form: captions and fields of one row on one line, as on screen.
    const auto plain = runOrva("report '" + file + "' --classes 7");
    EXPECT_NE(plain.out.find("== Analisi di Asimmetria e Curtosi\n  Numero di dati = 60\n  γ1 = " +
                             app.forms().text(skewness::kGamma1) + " (β1=γ1²)\n"),
              std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find("\n  Distrib. JOHNSON scelta: " + app.state().JohnsonScelta + "\n"), std::string::npos);
    // The warning of the Johnson panel is hidden after the skewness analysis.
    EXPECT_EQ(plain.out.find("Fare prima"), std::string::npos);
}

TEST(ShapeJohnsonReport, FaultsAreRecordedPerStep) {
    TempDir dir;
    const std::string file = dir.write("five.txt", "3\n1\n4\n1\n5\n");
    const auto r = runOrva("report '" + file + "' --json --lsl 1e39");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json steps = Json::parse(r.out)["steps"];
    EXPECT_TRUE(steps["skewness"]["error"].is_null());
    EXPECT_EQ(text(steps["johnson"]["error"]),
              "Overflow nella scelta della distribuzione di Johnson (Command5_Click)");
    EXPECT_EQ(text(steps["johnson"]["fields"]["Text5(8)"]), "");
    EXPECT_FALSE(steps.contains("johnson_fit"));
}

TEST(ShapeJohnsonReport, FitStepRunsTheFamilyChosenWithItsOptions) {
    TempDir dir;
    struct Case {
        const char* family;
        std::string file;
        std::string options;
        Typed typed;  // what the options put into the sub-panel
        const char* label;
        const char* panel;
        std::string error;
        std::string first = "";  // a click before the fields are typed
    };
    const std::string uniform = dir.write("uniform.txt", test::numbers(1, 60));
    const std::string logNormal =
        test::quantileFile(dir, "sl.txt", 60, [](double z) { return 10 + std::exp(0.22 * (z + 0.115 * z * z * z)); });
    const std::string heavy = test::quantileFile(dir, "su.txt", 80, [](double z) { return 5 + z * (1 + 0.1 * z * z); });
    const Case cases[] = {
        {"SB", uniform, "", {{sb::kEps, ""}, {sb::kLam, ""}}, sb::kFit, sb::kFrame, ""},
        {"SB", uniform, "--sb-eps 0.5 --sb-lam 61", {{sb::kEps, "0.5"}, {sb::kLam, "61"}}, sb::kFit, sb::kFrame,
         ""},
        {"SL", logNormal, "", {{sl::kEps, ""}}, sl::kFit, sl::kFrame, ""},
        {"SL", logNormal, "--sl-eps 9.5", {{sl::kEps, "9.5"}}, sl::kFit, sl::kFrame, ""},
        {"SU", heavy, "--su-gamma 0 --su-eta 1.8", {{su::kGam, "0"}, {su::kEta, "1.8"}}, su::kFit, su::kFrame,
         ""},
        // γ or η not given: "Calcola γ e η" solves them from √β1 and β2 first.
        {"SU", heavy, "", {}, su::kFit, su::kFrame, "", su::kSolve},
        {"SU", heavy, "--su-eta 1.8", {{su::kEta, "1.8"}}, su::kFit, su::kFrame, "", su::kSolve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.options);
        const auto r = runOrva("report '" + c.file + "' --json --lsl 1 --usl 12 " + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        const Json steps = Json::parse(r.out)["steps"];
        ASSERT_EQ(text(steps["johnson"]["fields"]["Text5(8)"]), c.family);
        ASSERT_GE(stepKeys(steps).size(), 7u);
        EXPECT_EQ(stepKeys(steps)[6], "johnson_fit");
        const Json& fit = steps["johnson_fit"];
        if (c.error.empty()) EXPECT_TRUE(fit["error"].is_null()) << fit["error"];
        else EXPECT_EQ(text(fit["error"]), c.error);

        OrvaApp app;
        runAsTheReport(app, c.file, "", "1", "12");
        fitAsTheReport(app, c.typed, c.label, c.first);
        test::expectPanelFields(fit, app.forms(), c.panel);
    }

    // No family: no fit step.
    std::string zeros;
    for (int i = 0; i < 199; ++i) zeros += "0\n";
    const std::string outlier = dir.write("outlier.txt", zeros + "1\n");
    const auto r = runOrva("report '" + outlier + "' --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json steps = Json::parse(r.out)["steps"];
    EXPECT_EQ(text(steps["johnson"]["fields"]["Text5(8)"]), "*** Analisi impossibile: valore troppo grande di GAMMA1***");
    EXPECT_FALSE(steps.contains("johnson_fit"));
}

}  // namespace
}  // namespace orva
