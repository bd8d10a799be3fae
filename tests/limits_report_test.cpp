// The report's steps "limits_normal" and "limits_johnson": the confidence-limit
// panel after Command6 and after Command7, every field as the window shows it
// after the same clicks, with the level, share and limits from the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/limits_controls.h"
#include "limits/sentences.h"
#include "support/loaded_app.h"
#include "support/run_process.h"

namespace orva {
namespace {

// Keys in the order the report writes them.
using json = nlohmann::ordered_json;
using test::runOrva;
using test::TempDir;

json report(const std::string& file, const std::string& options) {
    const auto r = runOrva("report '" + file + "' --json " + options);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
}

// Frame11's texts and captions in the window after File, Open, the panel
// opened, the fields typed, and Command6.
std::map<std::string, std::string> windowAfterCommand6(const std::string& file,
                                                       const std::map<std::string, std::string>& typed) {
    OrvaApp app;
    Forms& f = app.forms();
    app.Open_Click(file);
    app.Label2_Click(5);
    for (const auto& [name, text] : typed) f.setText(name, text);
    EXPECT_TRUE(test::press(app, limits::kNormal)) << app.lastMessage();
    std::map<std::string, std::string> out;
    for (const Control* c : f.childrenOf(limits::kFrame)) {
        if (c->beside) continue;
        if (c->kind == ControlKind::Text) out[c->name] = c->text;
        if (c->kind == ControlKind::Label) out[c->name] = c->caption;
    }
    return out;
}

class LimitsReport : public ::testing::Test {
protected:
    TempDir dir;
    const std::string file = dir.write("forty.txt", [] {
        std::string text;
        for (double v : test::normalSample(40, 10, 1)) text += std::to_string(v) + "\n";
        return text;
    }());
};

TEST_F(LimitsReport, StepsShowWhatThePanelShows) {
    const json doc = report(file, "--lsl 7 --usl 13.5 --confidence 90 --population 99");
    const json& steps = doc["steps"];
    // Both steps come last, in this order, after the normality panels.
    std::vector<std::string> keys;
    for (const auto& [key, value] : steps.items()) keys.push_back(key);
    ASSERT_GE(keys.size(), 6u);
    EXPECT_EQ(keys[keys.size() - 2], "limits_normal");
    EXPECT_EQ(keys.back(), "limits_johnson");
    EXPECT_LT(std::find(keys.begin(), keys.end(), "dprime"), keys.end() - 2);

    const json& normal = steps["limits_normal"];
    EXPECT_TRUE(normal["error"].is_null());
    const auto window = windowAfterCommand6(
        file, {{limits::kConfidence, "90"}, {limits::kPopulation, "99"}, {limits::kLsl, "7"}, {limits::kUsl, "13.5"}});
    ASSERT_EQ(normal["fields"].size(), window.size());
    for (const auto& [name, text] : window) EXPECT_EQ(normal["fields"].value(name, "(missing)"), text) << name;
    EXPECT_EQ(window.at(limits::kLsl), "7");
    EXPECT_EQ(window.at(limits::kUsl), "13.5");
    EXPECT_EQ(
        window.at(limits::kOutcome).rfind("Con un livello di confidenza del 90% almeno il 99% della popolazione", 0),
        0u);

    // Command7 runs CalcLimDiConf again with the same fields, and copies the
    // Johnson panel's results.
    const json& johnson = steps["limits_johnson"];
    EXPECT_TRUE(johnson["error"].is_null());
    EXPECT_EQ(johnson["fields"].size(), window.size());
    for (const char* name : {limits::kMeanLower, limits::kMeanUpper, limits::kSdMax})
        EXPECT_EQ(johnson["fields"][name], window.at(name));
    EXPECT_EQ(johnson["fields"]["Label14(23)"].get<std::string>().rfind("Distribuzione Johnson scelta: ", 0), 0u);

    const auto text = runOrva("report '" + file + "'");
    EXPECT_NE(text.out.find("\n== Limiti di Confidenza (distribuzione normale)\n"), std::string::npos);
    EXPECT_NE(text.out.find("\n== Limiti di Confidenza (distribuzione Johnson simmetrica)\n"), std::string::npos);
    // A row of captions and of several fields without a caption of their own
    // is one line, as on screen: the mean's interval, both two-sided limits.
    const auto plain = runOrva("report '" + file + "' --lsl 7 --usl 13.5 --confidence 90 --population 99");
    EXPECT_NE(plain.out.find("\n  Oscillazione del Valore Medio " + window.at(limits::kMeanLower) + " " +
                             window.at(limits::kMeanUpper) + "\n"),
              std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find(" " + window.at(limits::kTwoSidedLower) + " Superiore " +
                             window.at(limits::kTwoSidedUpper) + "\n"),
              std::string::npos)
        << plain.out;
}

TEST_F(LimitsReport, DefaultsAndARefusedLevel) {
    const json byDefault = report(file, "");
    const json& fields = byDefault["steps"]["limits_normal"]["fields"];
    EXPECT_EQ(fields["Text9(0)"], "95");
    EXPECT_EQ(fields["Text9(9)"], "95");
    EXPECT_EQ(fields["Text9(7)"], "0");
    // Limits left at 0 hold no population: no shares, and the sentence says why.
    EXPECT_EQ(fields["Text9(13)"], "");
    const std::string sentence = fields["Text9(14)"];
    EXPECT_EQ(sentence.substr(sentence.size() - std::string(kLimitiInvertiti).size()), kLimitiInvertiti);

    const json refused = report(file, "--confidence 100");
    for (const char* step : {"limits_normal", "limits_johnson"}) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(refused["steps"][step]["error"].is_null());
        EXPECT_EQ(refused["steps"][step]["fields"]["Text9(14)"], kLivelloNonAmmesso);
        EXPECT_EQ(refused["steps"][step]["fields"]["Text9(2)"], "");
    }
}

// A fault stops its step with the window's message; the next step still
// runs (and meets the same limit typed in the panel).
TEST_F(LimitsReport, FaultsAreRecordedPerStep) {
    const json doc = report(file, "--lsl 1e39");
    const json& steps = doc["steps"];
    for (const char* step : {"limits_normal", "limits_johnson"}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(steps[step]["error"], "Overflow nel calcolo dei limiti di confidenza (CalcLimDiConf)");
        EXPECT_EQ(steps[step]["fields"]["Text9(7)"], "1e39");
        EXPECT_EQ(steps[step]["fields"]["Text9(2)"], "");
    }
}

TEST(LimitsReportUsage, LevelAndShareNeedAValue) {
    for (const char* option : {"--confidence", "--population"}) {
        const auto r = runOrva(std::string("report a.txt ") + option);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string(option) + " "), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace orva
