// The report's steps of the tolerance and bootstrap windows: "tolerance"
// only with --tolerance, its `values` laid out as documented and agreeing
// with what the window shows; the capability step's "bootstrap" and the
// step "stability" only with --bootstrap; the same figures from two runs
// with the same seed; and the usage errors of malformed options.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/stability_controller.h"
#include "app/tolerance_controller.h"
#include "capability/figure_text.h"
#include "support/run_process.h"

namespace orva {
namespace {

using json = nlohmann::ordered_json;
using test::runOrva;

const std::string kExample = std::string(ORVA_EXAMPLES_DIR) + "/diametro_albero.txt";

json report(const std::string& options) {
    const auto r = runOrva("report '" + kExample + "' --json " + options);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
}

TEST(ToleranceReport, TheStepAndItsValues) {
    const json plain = report("--bootstrap 200");
    EXPECT_FALSE(plain["steps"].contains("tolerance"));

    const json doc = report("--tolerance 95,95 --bootstrap 200");
    const json& step = doc["steps"]["tolerance"];
    EXPECT_TRUE(step["error"].is_null());
    const json& v = step["values"];
    EXPECT_EQ(v["coverage"], 95);
    EXPECT_EQ(v["confidence"], 95);
    EXPECT_EQ(v["sides"], 2);
    EXPECT_NEAR(v["normal"]["k"].get<double>(), 2.176, 0.0005);
    EXPECT_LT(v["normal"]["lower"].get<double>(), v["normal"]["upper"].get<double>());
    EXPECT_EQ(v["nonparametric"]["lower_rank"], 1);
    EXPECT_EQ(v["nonparametric"]["upper_rank"], 150);
    EXPECT_NEAR(v["nonparametric"]["achieved_confidence"].get<double>(), 99.6, 0.05);
    EXPECT_TRUE(v["johnson"]["lower"].is_number());
    EXPECT_TRUE(v["johnson"]["upper"].is_number());
    EXPECT_TRUE(v["best_fit"].is_null());
    EXPECT_EQ(v["B"], 200);
    EXPECT_EQ(v["seed"], 20261213);

    // The fields show the same figures, rounded.
    using namespace tolleranza;
    const json& fields = step["fields"];
    EXPECT_EQ(fields[field(kNormalArray, kK)], fixedText(v["normal"]["k"].get<double>(), 4));
    EXPECT_EQ(fields[field(kNonparametricArray, kRanks)], "x(1) – x(150)");
    EXPECT_EQ(fields[field(kNonparametricArray, kAchieved)],
              fixedText(v["nonparametric"]["achieved_confidence"].get<double>(), 2) + "%");
}

TEST(ToleranceReport, OneSidedAndAMethodWithoutLimits) {
    // 150 values hold 99% with 99% confidence by no pair of order statistics:
    // null, and the sentence names the 662 values needed (two-sided).
    const json two = report("--tolerance 99,99 --bootstrap 200");
    EXPECT_TRUE(two["steps"]["tolerance"]["values"]["nonparametric"].is_null());
    using namespace tolleranza;
    const std::string note = two["steps"]["tolerance"]["fields"][field(kNonparametricArray, kNpNote)];
    EXPECT_NE(note.find("servono almeno 662 valori"), std::string::npos) << note;

    // One-sided: "lower" and "upper" are each a one-sided bound, inside the two-sided ones.
    const json one = report("--tolerance 99,99,1 --bootstrap 200");
    const json& v1 = one["steps"]["tolerance"]["values"];
    const json& v2 = two["steps"]["tolerance"]["values"];
    EXPECT_EQ(v1["sides"], 1);
    EXPECT_GT(v1["normal"]["lower"].get<double>(), v2["normal"]["lower"].get<double>());
    EXPECT_LT(v1["normal"]["upper"].get<double>(), v2["normal"]["upper"].get<double>());
    EXPECT_EQ(v1["nonparametric"].is_null(), true);  // one-sided 99/99 needs 459 values
}

TEST(ToleranceReport, BootstrapIntervalsAndStability) {
    const json doc = report("--lsl 24.95 --usl 25.05 --capability --bootstrap 300 --seed 7");
    const json& b = doc["steps"]["capability"]["values"]["bootstrap"];
    EXPECT_EQ(b["B"], 300);
    EXPECT_EQ(b["seed"], 7);
    for (const char* figure : {"Ppk_ci", "ppm_expected_ci"}) {
        const json& ci = b["johnson"][figure];
        ASSERT_TRUE(ci["percentile"].is_array()) << figure;
        EXPECT_LE(ci["percentile"][0].get<double>(), ci["percentile"][1].get<double>());
    }
    EXPECT_TRUE(b["fitted"].is_null());

    const json& s = doc["steps"]["stability"]["values"];
    EXPECT_EQ(s["B"], 300);
    EXPECT_EQ(s["seed"], 7);
    double total = 0;
    for (const char* region : {"SB", "SU", "SL", "other"}) total += s["shares"][region].get<double>();
    EXPECT_NEAR(total, 1, 1e-12);
    const std::string chosen = s["chosen"];
    EXPECT_EQ(s["share_chosen"], s["shares"][chosen]);

    // Without --bootstrap: no intervals, no stability step.
    const json plain = report("--lsl 24.95 --usl 25.05 --capability");
    EXPECT_TRUE(plain["steps"]["capability"]["values"]["bootstrap"].is_null());
    EXPECT_FALSE(plain["steps"].contains("stability"));

    // The same seed gives the same figures.
    const json again = report("--lsl 24.95 --usl 25.05 --capability --bootstrap 300 --seed 7");
    EXPECT_EQ(again["steps"]["capability"]["values"]["bootstrap"], b);
    EXPECT_EQ(again["steps"]["stability"]["values"], s);
}

TEST(ToleranceReport, MalformedOptionsAreUsageErrors) {
    for (const char* options : {"--tolerance 95", "--tolerance 95,x", "--tolerance 95,95,3", "--tolerance 1,2,1,2",
                                "--bootstrap 50", "--bootstrap 2000.5", "--seed -1", "--seed abc"}) {
        const auto r = runOrva("report '" + kExample + "' " + options);
        EXPECT_EQ(r.status, 2) << options;
        EXPECT_NE(r.err.find("orva report:"), std::string::npos) << options << ": " << r.err;
    }
}

}  // namespace
}  // namespace orva
