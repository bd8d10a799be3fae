// The report's "values": each step's figures as JSON numbers in full
// precision. Checked against independent computations on the example file
// (long-double sums over the values as the program stores them, quantiles
// from R), against the fields the same run shows (each value, rounded as the
// panel rounds it, is the field's text), and for the steps that a panel
// refuses or that fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "core/state.h"
#include "support/loaded_app.h"
#include "support/report_json.h"

namespace orva {
namespace {

using test::Json;
using test::reportJson;
using test::TempDir;

const std::string kExamples = ORVA_EXAMPLES_DIR;
const std::string kGoldenData = std::string(ORVA_SOURCE_DIR) + "/tests/golden/data";

std::string text(const Json& j) { return j.get<std::string>(); }
double num(const Json& j) { return j.get<double>(); }

// The values of a data file of commas and line breaks, as the program keeps
// them: 32-bit.
std::vector<float> storedValues(const std::string& path) {
    std::ifstream in(path);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> v;
    for (const char* p = all.c_str(); *p;) {
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        v.push_back(static_cast<float>(x));
        p = end;
    }
    return v;
}

// The example file (150 diameters near 25.002 mm), every step against a
// computation of its own.
TEST(StepValues, TheExampleAgainstIndependentFigures) {
    const std::string file = kExamples + "/diametro_albero.txt";
    const auto raw = test::runOrva("report '" + file + "' --json");
    ASSERT_EQ(raw.status, 0) << raw.err;
    const Json doc = Json::parse(raw.out);
    const Json& steps = doc["steps"];

    const std::vector<float> x = storedValues(file);
    ASSERT_EQ(x.size(), 150u);
    const long double n = x.size();
    long double sum = 0;
    for (float v : x) sum += v;
    const long double mean = sum / n;

    // open: the mean and standard deviation of a long-double sum, to the
    // precision of the 32-bit fields that hold them; the extremes as the
    // file writes them (the shortest decimal of the float, not its double).
    const Json& open = steps["open"]["values"];
    EXPECT_EQ(open["N"], 150);
    EXPECT_EQ(open["classes"], 8);
    EXPECT_NEAR(num(open["mean"]), static_cast<double>(mean), 25.0 * 6e-8);
    long double squares = 0;
    for (float v : x) squares += (v - mean) * (v - mean);
    const double sd = static_cast<double>(std::sqrt(squares / (n - 1)));
    EXPECT_NEAR(num(open["sd"]), sd, sd * 2e-7);
    EXPECT_NE(raw.out.find("\"min\": 24.977,"), std::string::npos);
    EXPECT_NE(raw.out.find("\"max\": 25.028,"), std::string::npos);
    EXPECT_EQ(static_cast<float>(num(open["range"])), 25.028f - 24.977f);

    // chi2: 8 classes, 6 degrees of freedom; the panel's critical value is
    // the upper 5% point to three significant figures (R: qchisq(0.95, 6) =
    // 12.591587244), and the statistic 5.45 passes.
    const Json& chi2 = steps["chi2"]["values"];
    EXPECT_EQ(chi2["df"], 6);
    EXPECT_EQ(num(chi2["critical"]), 12.6);
    EXPECT_NEAR(num(chi2["critical"]), 12.591587244, 0.05);
    EXPECT_EQ(patternText(num(chi2["statistic"]), 3), text(steps["chi2"]["fields"]["Text1(9)"]));
    EXPECT_EQ(chi2["verdict"], true);

    // w: 150 values are beyond the W test, which refuses them.
    EXPECT_EQ(steps["w"]["values"], Json::object());

    // dprime: T/S over the sorted values, in long double. The panel rounds
    // each term (i − c)·Z(i) to 32 bits: terms up to about 1900 against a
    // sum T near 44.
    std::vector<float> sorted = x;
    std::sort(sorted.begin(), sorted.end());
    long double t = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) t += (static_cast<long double>(i + 1) - (n + 1) / 2) * sorted[i];
    const double dPrime = static_cast<double>(t / std::sqrt(squares));
    EXPECT_NEAR(num(steps["dprime"]["values"]["statistic"]), dPrime, dPrime * 2e-5);
    EXPECT_EQ(steps["dprime"]["values"]["N"], 150);

    // skewness: the population moments about the mean the panel keeps (the
    // 32-bit mean that "open" shows).
    const long double m = static_cast<float>(num(open["mean"]));
    long double m2 = 0, m3 = 0, m4 = 0;
    for (float v : x) {
        const long double d = v - m;
        m2 += d * d / n;
        m3 += d * d * d / n;
        m4 += d * d * d * d / n;
    }
    const double gamma1 = static_cast<double>(m3 / std::pow(m2, 1.5L));
    const double gamma2 = static_cast<double>(m4 / (m2 * m2) - 3);
    const Json& shape = steps["skewness"]["values"];
    EXPECT_NEAR(num(shape["gamma1"]), gamma1, 1e-6);
    EXPECT_NEAR(num(shape["gamma2"]), gamma2, 1e-6);
    EXPECT_NEAR(num(shape["beta1"]), gamma1 * gamma1, 1e-7);
    EXPECT_NEAR(num(shape["beta2"]), gamma2 + 3, 1e-6);
    EXPECT_EQ(num(shape["gamma1_limit"]), 0.464);
    EXPECT_EQ(plainText(static_cast<float>(num(shape["gamma2_limit_upper"]))),
              text(steps["skewness"]["fields"]["Text4(4)"]));
    EXPECT_LT(num(shape["gamma2_limit_lower"]), 0);
    EXPECT_EQ(shape["gamma1_verdict"], true);
    EXPECT_EQ(shape["gamma2_verdict"], true);

    // johnson: the family from β1 and β2 as the panel reads them back.
    EXPECT_EQ(steps["johnson"]["values"], (Json{{"family", "SU"}, {"beta1", 0.001}, {"beta2", 4.086}}));

    // limits: N > 30, so the mean ± z·s/√N and s/(1 − z/√(2N)) with
    // R: qnorm(0.975) = 1.959963985.
    const double z = 1.959963985, s = num(open["sd"]), mu = num(open["mean"]);
    const Json& normal = steps["limits_normal"]["values"];
    const Json& johnson = steps["limits_johnson"]["values"];
    for (const Json* limits : {&normal, &johnson}) {
        EXPECT_NEAR(num((*limits)["mean_lower"]), mu - z * s / std::sqrt(150.0), 25.0 * 1e-7);
        EXPECT_NEAR(num((*limits)["mean_upper"]), mu + z * s / std::sqrt(150.0), 25.0 * 1e-7);
        EXPECT_NEAR(num((*limits)["sd_max"]), s / (1 - z / std::sqrt(300.0)), s * 1e-6);
    }
    // The limits 0 and 0 hold no population: the panel shows no shares.
    EXPECT_TRUE(normal["share_below"].is_null());
    EXPECT_TRUE(normal["share_above"].is_null());
    // The Johnson case has population limits for SB only, and no shares.
    for (const char* key : {"two_sided_lower", "two_sided_upper", "one_sided_lower", "one_sided_upper", "share_below",
                            "share_above"})
        EXPECT_TRUE(johnson[key].is_null()) << key;
}

// Every value that a field shows is that field's text once rounded as the
// panel rounds it, on the examples and on a file of each Johnson family:
// each figure stands under its own key and was taken when its step ran.
TEST(StepValues, EachValueIsWhatItsFieldShows) {
    enum class Shown { Plain, Pattern1, Pattern2, Pattern3, Pattern4 };
    struct Field {
        const char* step;
        const char* key;
        const char* field;
        Shown shown;
        const char* fieldStep = nullptr;  // the step whose fields hold it, when another panel shows it
    };
    const std::vector<Field> common{
        {"open", "mean", "ValMedio", Shown::Plain},
        {"open", "sd", "DevStd", Shown::Plain},
        {"open", "min", "ValMin", Shown::Plain},
        {"open", "max", "ValMax", Shown::Plain},
        {"open", "range", "Ampiezza", Shown::Plain},
        {"chi2", "statistic", "Text1(9)", Shown::Pattern3},
        {"dprime", "statistic", "Text3(0)", Shown::Pattern1},
        {"skewness", "gamma1", "Text4(1)", Shown::Pattern3},
        {"skewness", "gamma2", "Text4(2)", Shown::Pattern3},
        {"skewness", "beta1", "Text5(6)", Shown::Pattern3, "johnson"},
        {"skewness", "beta2", "Text5(7)", Shown::Pattern3, "johnson"},
        {"limits_normal", "mean_lower", "Text9(2)", Shown::Pattern3},
        {"limits_normal", "mean_upper", "Text9(3)", Shown::Pattern3},
        {"limits_normal", "sd_max", "Text9(5)", Shown::Pattern3},
        {"limits_normal", "two_sided_lower", "Text9(10)", Shown::Pattern4},
        {"limits_normal", "two_sided_upper", "Text9(11)", Shown::Pattern4},
        {"limits_normal", "one_sided_lower", "Text9(15)", Shown::Pattern4},
        {"limits_normal", "one_sided_upper", "Text9(16)", Shown::Pattern4},
        {"limits_normal", "share_below", "Text9(12)", Shown::Pattern1},
        {"limits_normal", "share_above", "Text9(13)", Shown::Pattern1},
        {"limits_johnson", "mean_lower", "Text9(2)", Shown::Pattern3},
        {"limits_johnson", "sd_max", "Text9(5)", Shown::Pattern3},
    };
    const std::vector<Field> sb{
        {"johnson_fit", "eps", "Text6(0)", Shown::Pattern3},      {"johnson_fit", "lam", "Text6(1)", Shown::Pattern3},
        {"johnson_fit", "eta", "Text6(2)", Shown::Pattern3},      {"johnson_fit", "gam", "Text6(3)", Shown::Pattern3},
        {"johnson_fit", "share_below", "Text6(4)", Shown::Pattern2},
        {"johnson_fit", "share_above", "Text6(5)", Shown::Pattern2},
        {"limits_johnson", "two_sided_lower", "Text9(10)", Shown::Pattern4},
        {"limits_johnson", "one_sided_upper", "Text9(16)", Shown::Pattern4},
    };
    const std::vector<Field> su{
        {"johnson_fit", "lam", "Text7(4)", Shown::Pattern3},      {"johnson_fit", "eps", "Text7(5)", Shown::Pattern3},
        {"johnson_fit", "share_below", "Text7(6)", Shown::Pattern2},
        {"johnson_fit", "share_above", "Text7(7)", Shown::Pattern2},
    };
    const std::vector<Field> sl{
        {"johnson_fit", "eps", "Text8(0)", Shown::Pattern3},      {"johnson_fit", "eta", "Text8(1)", Shown::Pattern3},
        {"johnson_fit", "gam", "Text8(2)", Shown::Pattern3},      {"johnson_fit", "share_below", "Text8(3)", Shown::Pattern2},
        {"johnson_fit", "share_above", "Text8(4)", Shown::Pattern2},
    };
    struct Case {
        std::string file, options;
        const std::vector<Field>* fit;
    };
    const std::vector<Case> cases{
        {kExamples + "/diametro_albero.txt", "--classes 9 --lsl 24.98 --usl 25.03 --confidence 90", &su},
        {kExamples + "/rugosita_ra.csv", "--lsl 0.5 --usl 2.5 --confidence 99 --population 90", &su},
        {kGoldenData + "/sb_uniform.txt", "--lsl 1 --usl 12", &sb},
        {kGoldenData + "/sl.txt", "--lsl 9 --usl 12", &sl},
        {kGoldenData + "/su.txt", "--lsl 1 --usl 12 --su-gamma 0 --su-eta 1.8", &su},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.options);
        const Json doc = reportJson("'" + c.file + "' " + c.options);
        std::vector<Field> fields = common;
        fields.insert(fields.end(), c.fit->begin(), c.fit->end());
        for (const Field& f : fields) {
            SCOPED_TRACE(std::string(f.step) + " " + f.key);
            const Json& values = doc.at("steps").at(f.step).at("values");
            ASSERT_TRUE(values.at(f.key).is_number());
            const double v = num(values.at(f.key));
            const std::string shown = text(doc.at("steps").at(f.fieldStep ? f.fieldStep : f.step).at("fields").at(f.field));
            switch (f.shown) {
                case Shown::Plain: EXPECT_EQ(plainText(static_cast<float>(v)), shown); break;
                case Shown::Pattern1: EXPECT_EQ(patternText(v, 1), shown); break;
                case Shown::Pattern2: EXPECT_EQ(patternText(v, 2), shown); break;
                case Shown::Pattern3: EXPECT_EQ(patternText(v, 3), shown); break;
                case Shown::Pattern4: EXPECT_EQ(patternText(v, 4), shown); break;
            }
        }
        // The γ and η of the SU fit are those typed (or solved and shown);
        // SL has no λ.
        const Json& fit = doc["steps"]["johnson_fit"];
        if (c.fit == &su) {
            EXPECT_EQ(num(fit["values"]["gam"]), readNumber(text(fit["fields"]["Text7(2)"])));
            EXPECT_EQ(num(fit["values"]["eta"]), readNumber(text(fit["fields"]["Text7(3)"])));
        }
        if (c.fit == &sl) {
            EXPECT_TRUE(fit["values"]["lam"].is_null());
        }
    }
}

// A panel that refuses the run gives {}; a fault leaves null for the figures
// it kept the panel from reaching; a verdict the panel does not give is null.
TEST(StepValues, RefusalsFaultsAndMissingVerdicts) {
    TempDir dir;
    // Five equal values: every panel refuses them with its sentence, and a
    // refused run leaves no figures.
    Json doc = reportJson("'" + dir.write("equal.txt", "3\n3\n3\n3\n3\n") + "'");
    Json steps = doc["steps"];
    for (const char* step : {"chi2", "w", "dprime", "skewness"}) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(steps[step]["error"].is_null()) << steps[step]["error"];
        EXPECT_EQ(steps[step]["values"], Json::object());
    }
    EXPECT_EQ(steps["chi2"]["fields"]["Text1(10)"], kValoriUguali);

    // 40 values: D' refuses; 2 classes leave no degree of freedom; a
    // confidence of 100 is refused. (A W level the table lacks is a usage
    // error of the report.)
    const std::string forty = dir.write("forty.txt", [] {
        std::string t;
        for (double v : test::normalSample(40, 10, 2)) t += std::to_string(v) + "\n";
        return t;
    }());
    doc = reportJson("'" + forty + "' --classes 2 --confidence 100");
    steps = doc["steps"];
    EXPECT_EQ(steps["chi2"]["values"]["df"], 0);
    EXPECT_TRUE(steps["chi2"]["values"]["statistic"].is_number());
    EXPECT_TRUE(steps["chi2"]["values"]["critical"].is_null());
    EXPECT_TRUE(steps["chi2"]["values"]["verdict"].is_null());
    EXPECT_EQ(patternText(num(steps["w"]["values"]["statistic"]), 3), text(steps["w"]["fields"]["Text2(0)"]));
    EXPECT_EQ(steps["w"]["values"]["N"], 40);
    EXPECT_EQ(steps["dprime"]["values"], Json::object());
    EXPECT_EQ(steps["limits_normal"]["values"], Json::object());
    EXPECT_EQ(steps["limits_johnson"]["values"], Json::object());

    // At a level of the table, the critical value is the field's and the
    // verdict the sentence's.
    doc = reportJson("'" + forty + "'");
    const Json& w = doc["steps"]["w"];
    EXPECT_EQ(patternText(num(w["values"]["critical"]), 3), text(w["fields"]["Text2(3)"]));
    EXPECT_EQ(w["values"]["verdict"], text(w["fields"]["Text2(2)"]).find("NON") == std::string::npos);
    EXPECT_EQ(w["values"]["verdict"], num(w["values"]["statistic"]) >= num(w["values"]["critical"]));
}

}  // namespace
}  // namespace orva
