// The whole report, every step with the options that reach it, on the
// example files and on a file of each Johnson family: each step's fields and
// fault are those the window's model shows after a user's same clicks and
// typing, one event at a time, panel after panel.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "core/descriptive.h"
#include "core/numeric.h"
#include "support/loaded_app.h"
#include "support/report_user.h"

namespace orva {
namespace {

using test::Json;
using test::Inputs;
using test::Seen;
using test::User;

TEST(ReportWholeRun, EveryStepShowsWhatTheWindowShowsAfterTheSameClicks) {
    test::TempDir dir;
    const std::string examples = ORVA_EXAMPLES_DIR;
    const std::string sb = dir.write("uniform.txt", test::numbers(1, 60));
    const std::string sl =
        test::quantileFile(dir, "sl.txt", 60, [](double z) { return 10 + std::exp(0.22 * (z + 0.115 * z * z * z)); });
    const std::string su = test::quantileFile(dir, "su.txt", 80, [](double z) { return 5 + z * (1 + 0.1 * z * z); });
    struct Case {
        std::string file;
        Inputs in;
        const char* family;  // the family the Johnson panel chooses
    };
    const Case cases[] = {
        {examples + "/diametro_albero.txt", {}, nullptr},
        {examples + "/diametro_albero.txt",
         {.classes = "9", .lsl = "24.98", .usl = "25.03", .wLevel = "99", .confidence = "90", .population = "99"},
         nullptr},
        {examples + "/rugosita_ra.csv", {}, nullptr},
        {examples + "/rugosita_ra.csv", {.lsl = "0.5", .usl = "2.5", .slEps = "0.2", .confidence = "99", .population = "90"},
         nullptr},
        {sb, {.lsl = "1", .usl = "12"}, "SB"},
        {sb, {.lsl = "1", .usl = "12", .sbEps = "0.5", .sbLam = "61"}, "SB"},
        {sb, {.lsl = "1", .usl = "12", .sbEstimate = true}, "SB"},
        {sl, {.lsl = "9", .usl = "12"}, "SL"},
        {sl, {.lsl = "9", .usl = "12", .slEps = "9.5"}, "SL"},
        {su, {.lsl = "1", .usl = "12", .suGamma = "0", .suEta = "1.8"}, "SU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + c.in.options());
        const Json report = test::reportJson("'" + c.file + "'" + c.in.options());
        User user(c.file, c.in);
        const std::map<std::string, Seen> window = user.runEveryPanel();

        // The steps in the order of the run, the fit only for a family chosen.
        std::vector<std::string> keys;
        for (const auto& [key, step] : report["steps"].items()) keys.push_back(key);
        std::vector<std::string> expected{"open", "chi2", "w", "dprime", "skewness", "johnson"};
        if (window.count("johnson_fit")) expected.push_back("johnson_fit");
        expected.insert(expected.end(), {"limits_normal", "limits_johnson"});
        EXPECT_EQ(keys, expected);
        if (c.family) {
            EXPECT_EQ(user.app().state().JohnsonScelta, c.family);
        }

        const Json& open = report["steps"]["open"]["fields"];
        const ListLines& list = user.app().forms().lines(mainwin::kDataList);
        std::vector<std::string> summary;
        for (std::size_t i = list.size() - 5; i < list.size(); ++i) summary.push_back(list[i]);
        EXPECT_EQ(open["List1"], Json(summary));
        EXPECT_EQ(open["NumDati"], plainText(user.app().state().NumDati));
        EXPECT_EQ(open["DevStd"], plainText(user.app().state().DevStd));
        EXPECT_EQ(open["NumClassi"], plainText(numClassiPerN(static_cast<long>(user.app().state().NumDati))));

        for (const auto& [key, seen] : window) {
            SCOPED_TRACE(key);
            const Json& step = report["steps"][key];
            EXPECT_EQ(nlohmann::json(step["fields"]), seen.fields);
            if (seen.error.empty()) EXPECT_TRUE(step["error"].is_null()) << step["error"];
            else EXPECT_EQ(step["error"], seen.error);
        }
    }
}

}  // namespace
}  // namespace orva
