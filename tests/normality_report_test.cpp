// The report's steps "chi2", "w" and "dprime": the built program prints, for
// each panel, every field exactly as the window shows it after the same
// clicks, and a fault as the window's message.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "support/loaded_app.h"
#include "support/report_json.h"

namespace orva {
namespace {

using test::Json;
using test::reportJson;
using test::runOrva;
using test::TempDir;

// ---- what the window shows for the same clicks ---------------------------------

struct Inputs {
    std::string classes, lsl, usl, wLevel = "95";
};

// The window after the same steps as the report: every click and every
// typed field is one event of its own, as the window delivers them; `errors`
// gets the messages of each panel's faults, a line each.
std::unique_ptr<OrvaApp> runAsTheReport(const std::string& file, const Inputs& in,
                                        std::map<std::string, std::string>& errors) {
    auto app = std::make_unique<OrvaApp>();
    Forms& f = app->forms();
    app->Open_Click(file);
    auto run = [&](const char* frame, const std::string& control, const std::function<void()>& action) {
        app->clearMessage();
        if (!app->event(OrvaApp::contextOf(control), action))
            errors[frame] += (errors[frame].empty() ? "" : "\n") + app->lastMessage();
    };
    auto type = [&](const char* frame, const std::string& field, const std::string& text) {
        if (!text.empty()) run(frame, field, [&] { f.setText(field, text); });
    };
    auto click = [&](const char* frame, const std::string& control) { run(frame, control, [&] { f.click(control); }); };
    click(chi2::kFrame, submenu::kChi2);
    type(chi2::kFrame, chi2::kClasses, in.classes);
    type(chi2::kFrame, chi2::kLsl, in.lsl);
    type(chi2::kFrame, chi2::kUsl, in.usl);
    click(chi2::kFrame, chi2::kStart);
    click(wtest::kFrame, submenu::kW);
    type(wtest::kFrame, wtest::kLevel, in.wLevel);
    click(wtest::kFrame, wtest::kStart);
    click(dprime::kFrame, submenu::kDPrime);
    click(dprime::kFrame, dprime::kStart);
    return app;
}

std::string text(const Json& j) { return j.get<std::string>(); }

TEST(NormalityReport, StepsShowWhatThePanelsShow) {
    TempDir dir;
    const std::string file =
        dir.write("twelve.txt", "9.8\n10.4\n10.1\n9.5\n10.9\n10.0\n9.9\n10.2\n10.6\n9.7\n10.3\n11.8\n");
    const Inputs in{"4", "9", "11.5", "99"};
    const Json doc = reportJson("'" + file + "' --classes 4 --lsl 9 --usl 11.5 --w-level 99");
    const Json& steps = doc["steps"];
    std::vector<std::string> keys;
    for (const auto& [key, step] : steps.items()) keys.push_back(key);
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
              (std::vector<std::string>{"open", "chi2", "w", "dprime"}));

    std::map<std::string, std::string> errors;
    const auto window = runAsTheReport(file, in, errors);
    EXPECT_TRUE(errors.empty());
    struct Step { const char* key; const char* panel; };
    for (const Step& s : {Step{"chi2", chi2::kFrame}, Step{"w", wtest::kFrame}, Step{"dprime", dprime::kFrame}}) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(steps[s.key]["error"].is_null());
        test::expectPanelFields(steps[s.key], window->forms(), s.panel);
    }

    // The options reached their fields, and each test ran or refused the size.
    const Json& chi2 = steps["chi2"]["fields"];
    EXPECT_EQ(text(chi2["Text1(0)"]), "4");
    EXPECT_EQ(text(chi2["Text1(7)"]), "9");
    EXPECT_EQ(text(chi2["Text1(8)"]), "11.5");
    EXPECT_EQ(text(chi2["Text1(11)"]), "2");
    EXPECT_EQ(chi2["List2(0)"].size(), 4u);
    EXPECT_FALSE(text(chi2["Text1(9)"]).empty());
    const Json& w = steps["w"]["fields"];
    EXPECT_EQ(text(w["Text2(1)"]), "99");
    EXPECT_EQ(text(w["Text2(3)"]), "0.805");
    EXPECT_EQ(text(w["Label4(2)"]), "99, 98, 95 90, 50");
    EXPECT_EQ(text(steps["dprime"]["fields"]["Text3(1)"]),
              "Questo Test si può fare solamente se il numero di capioni >=50 e <=2000.");

    // The W level defaults to 95.
    const Json byDefault = reportJson("'" + file + "'");
    EXPECT_EQ(text(byDefault["steps"]["w"]["fields"]["Text2(1)"]), "95");
    EXPECT_EQ(text(byDefault["steps"]["w"]["fields"]["Text2(3)"]), "0.859");
}

// A fault stops its step with the window's message; the next step still runs.
TEST(NormalityReport, FaultsAreRecordedPerStep) {
    TempDir dir;
    const std::string file = dir.write("five.txt", "3\n1\n4\n1\n5\n");
    const Json doc = reportJson("'" + file + "' --classes 0");
    const Json& steps = doc["steps"];
    EXPECT_EQ(text(steps["chi2"]["error"]), "Divisione per zero nel test del CHI2 (DistrNorm)");
    EXPECT_EQ(text(steps["chi2"]["fields"]["Text1(9)"]), "");
    EXPECT_TRUE(steps["chi2"]["fields"]["List2(0)"].empty());
    EXPECT_TRUE(steps["w"]["error"].is_null());
    EXPECT_NE(text(steps["w"]["fields"]["Text2(0)"]), "");
    EXPECT_TRUE(steps["dprime"]["error"].is_null());
    EXPECT_EQ(text(steps["dprime"]["fields"]["Text3(1)"]),
              "Questo Test si può fare solamente se il numero di capioni >=50 e <=2000.");

    const auto plain = runOrva("report '" + file + "' --classes 0");
    EXPECT_NE(plain.out.find("== Test del CHI2\n  ERRORE: Divisione per zero nel test del CHI2 (DistrNorm)\n"),
              std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find("== Test del W\n"), std::string::npos);
    EXPECT_NE(plain.out.find("== Test del D'\n"), std::string::npos);
}

// A fault while typing stops that field's event only: the next fields are
// typed and Start runs, as in the window, and the step keeps every fault.
TEST(NormalityReport, AFaultWhileTypingDoesNotSkipTheRestOfTheStep) {
    TempDir dir;
    const std::string file =
        dir.write("twelve.txt", "9.8\n10.4\n10.1\n9.5\n10.9\n10.0\n9.9\n10.2\n10.6\n9.7\n10.3\n11.8\n");
    const Inputs in{"40000", "9", "11.5"};
    const Json doc = reportJson("'" + file + "' --classes 40000 --lsl 9 --usl 11.5");
    const Json& chi2 = doc["steps"]["chi2"];
    EXPECT_EQ(text(chi2["error"]), "Overflow nel test del CHI2 (Text1_Change)");
    const Json& fields = chi2["fields"];
    EXPECT_EQ(text(fields["Text1(0)"]), "40000");
    EXPECT_EQ(text(fields["Text1(7)"]), "9");
    EXPECT_EQ(text(fields["Text1(8)"]), "11.5");
    EXPECT_EQ(fields["List2(0)"].size(), 5u);  // Start ran with the classes in force
    EXPECT_FALSE(text(fields["Text1(10)"]).empty());
    std::map<std::string, std::string> errors;
    test::expectPanelFields(chi2, runAsTheReport(file, in, errors)->forms(), chi2::kFrame);
    EXPECT_EQ(errors[chi2::kFrame], text(chi2["error"]));

    // Two faults in one step: both are kept, a line each.
    const Json both = reportJson("'" + file + "' --classes 40000 --usl 1e39");
    EXPECT_EQ(text(both["steps"]["chi2"]["error"]),
              "Overflow nel test del CHI2 (Text1_Change)\nOverflow nel test del CHI2 (Text1_Change)");
    errors.clear();
    runAsTheReport(file, Inputs{"40000", "", "1e39"}, errors);
    EXPECT_EQ(errors[chi2::kFrame], text(both["steps"]["chi2"]["error"]));
    const auto plain = runOrva("report '" + file + "' --classes 40000 --usl 1e39");
    EXPECT_NE(plain.out.find("== Test del CHI2\n  ERRORE: Overflow nel test del CHI2 (Text1_Change)\n"
                             "  ERRORE: Overflow nel test del CHI2 (Text1_Change)\n"),
              std::string::npos)
        << plain.out;
}


}  // namespace
}  // namespace orva
