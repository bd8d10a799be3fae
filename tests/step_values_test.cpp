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
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/skewness_controls.h"
#include "app/step_values.h"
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

// The first `lines` lines of a data file, as a file of their own in `dir`.
std::string firstLines(const TempDir& dir, const std::string& path, int lines, const std::string& name) {
    std::ifstream in(path);
    std::string text, line;
    for (int i = 0; i < lines && std::getline(in, line); ++i) text += line + "\n";
    return dir.write(name, text);
}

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
    EXPECT_TRUE(steps["chi2"]["values"]["p"].is_null());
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

// The p-values beside the verdicts, in the values of chi2, w, dprime and
// skewness, against figures computed in R 4.2 from the statistic each step
// shows (its full value under "statistic", "gamma1", "gamma2"):
//
//   # χ²: the panel's line takes the statistic as the panel computed it
//   # (the report's "statistic", not its field's three decimals).
//   pchisq(5.449687123257811, 6, lower.tail = FALSE)   # 0.48755843765690904
//   pchisq(32.763314365012334, 5, lower.tail = FALSE)  # 4.1934023271724136e-06
//   pchisq(2.857675313638457, 5, lower.tail = FALSE)   # 0.72191686089872631
//   pchisq(5.411552665328872, 5, lower.tail = FALSE)   # 0.36774194579825781
//
//   # W: shapiro.test's p is Royston's (1992) transformation of its own W,
//   # royston_p(W) below reproduces it (n 12, 30, 40 of these files:
//   # 0.89448775525804658, 0.0017061023229689449, 0.76753622278640465) and
//   # is then evaluated at the panel's W, which the published coefficients
//   # make differ from R's in the third decimal.
//   royston_p <- function(w, n) {  # n >= 12
//     l <- log(n); mu <- 0.0038915 * l^3 - 0.083751 * l^2 - 0.31082 * l - 1.5861
//     s <- exp(0.0030302 * l^2 - 0.082676 * l - 0.4803); pnorm((log(1 - w) - mu) / s, lower.tail = FALSE) }
//   d <- scan("examples/diametro_albero.txt"); r <- scan("examples/rugosita_ra.csv", sep = ",")
//   shapiro.test(d[1:12]); shapiro.test(r[1:30]); shapiro.test(d[1:40])
//   royston_p(0.9683399102317063, 12)  # 0.89265717535009492
//   royston_p(0.872354291601676, 30)   # 0.0018908426109615004
//   royston_p(0.9809905385883534, 40)  # 0.72624001286773887
//
//   # γ1: D'Agostino (1970); γ2: Anscombe and Glynn (1983); both two-sided.
//   dagostino_p <- function(g1, n) {
//     y <- g1 * sqrt((n + 1) * (n + 3) / (6 * (n - 2)))
//     b2 <- 3 * (n^2 + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9))
//     w2 <- -1 + sqrt(2 * (b2 - 1)); delta <- 1 / sqrt(log(sqrt(w2))); alpha <- sqrt(2 / (w2 - 1))
//     2 * pnorm(-abs(delta * asinh(y / alpha))) }
//   anscombe_glynn_p <- function(g2, n) {
//     e <- 3 * (n - 1) / (n + 1); v <- 24 * n * (n - 2) * (n - 3) / ((n + 1)^2 * (n + 3) * (n + 5))
//     x <- (g2 + 3 - e) / sqrt(v)
//     rb1 <- 6 * (n^2 - 5 * n + 2) / ((n + 7) * (n + 9)) * sqrt(6 * (n + 3) * (n + 5) / (n * (n - 2) * (n - 3)))
//     a <- 6 + 8 / rb1 * (2 / rb1 + sqrt(1 + 4 / rb1^2)); t <- (1 - 2 / a) / (1 + x * sqrt(2 / (a - 4)))
//     2 * pnorm(-abs(((1 - 2 / (9 * a)) - sign(t) * abs(t)^(1/3)) / sqrt(2 / (9 * a)))) }
//   dagostino_p(0.035342883, 150); anscombe_glynn_p(1.0856916, 150)  # 0.85354041930704005 0.023886707095585158
//   dagostino_p(1.1425216, 80); anscombe_glynn_p(2.755417, 80)       # 0.00015386104118332334 0.001688248498725758
//   anscombe_glynn_p(-1.2006669, 60)                                 # 7.9028067803044337e-05
//   anscombe_glynn_p(1.3935525, 80)                                  # 0.028410480070563934
//
//   # D': percentage points of T/S from a simulation in R, 200000 normal
//   # samples per n, independent of the program's own table:
//   dprime_points <- function(n, reps = 200000, seed = 1971) {
//     set.seed(seed); w <- (1:n) - (n + 1) / 2; d <- numeric(reps)
//     for (k in seq_len(reps)) { x <- sort(rnorm(n)); d[k] <- sum(w * x) / sqrt(sum((x - mean(x))^2)) }
//     quantile(d, c(0.005, 0.01, 0.025, 0.05, 0.10, 0.90, 0.95, 0.975, 0.99, 0.995), type = 8) }
//   # n 150: 502.917 504.726 507.237 509.236 511.385 522.696 523.814 524.665 525.566 526.125
//   # n  80: 192.957 194.044 195.588 196.786 198.022 203.963 204.461 204.824 205.184 205.387
//   # n  60: 124.202 125.054 126.263 127.185 128.163 132.574 132.903 133.144 133.374 133.496
//   # The D' of each file lies well inside one interval of these points (by
//   # many times their simulation error), which gives its range of p.
TEST(StepValues, PValuesBesideTheVerdictsAgainstR) {
    struct Case {
        std::string file;
        double chi2P;
        // D' between two points of R's simulation (P given), and the two-sided range they make.
        double dLower, dUpper;
        double pLow, pHigh;
        bool dVerdict;
        double gamma1P, gamma2P;
    };
    const std::vector<Case> cases{
        // 507.237 (2.5%) < D' 508.465 < 509.236 (5%): 0.05 < p < 0.10, not rejected.
        {kExamples + "/diametro_albero.txt", 0.48755843765690904, 507.237, 509.236, 0.05, 0.10, true,
         0.85354041930704005, 0.023886707095585158},
        // D' 192.339 < 192.957 (0.5%): p < 0.01.
        {kExamples + "/rugosita_ra.csv", 4.1934023271724136e-06, 0, 192.957, 0, 0.01, false, 0.00015386104118332334,
         0.001688248498725758},
        // D' 134.145 > 133.496 (99.5%): too light-tailed, p < 0.01.
        {kGoldenData + "/sb_uniform.txt", 0.72191686089872631, 133.496, 1e9, 0, 0.01, false, 1,
         7.9028067803044337e-05},
        // 194.044 (1%) < D' 194.357 < 195.588 (2.5%): 0.02 < p < 0.05, rejected.
        {kGoldenData + "/su.txt", 0.36774194579825781, 194.044, 195.588, 0.02, 0.05, false, 1, 0.028410480070563934},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Json steps = reportJson("'" + c.file + "'")["steps"];
        EXPECT_NEAR(num(steps["chi2"]["values"]["p"]), c.chi2P, 1e-12 * c.chi2P);
        const Json& d = steps["dprime"]["values"];
        EXPECT_GT(num(d["statistic"]), c.dLower);
        EXPECT_LT(num(d["statistic"]), c.dUpper);
        EXPECT_EQ(d["p_range"], (Json{c.pLow, c.pHigh}));
        EXPECT_EQ(d["verdict"], c.dVerdict);
        // The γ of the report are 32-bit figures written as their shortest
        // decimal, which R was given: within half a unit of the float's last
        // digit, which moves the steepest p here by some 3e-7 of itself.
        const Json& shape = steps["skewness"]["values"];
        EXPECT_NEAR(num(shape["p_gamma1"]), c.gamma1P, 1e-6 * c.gamma1P);
        EXPECT_NEAR(num(shape["p_gamma2"]), c.gamma2P, 1e-6 * c.gamma2P);
        // Each file has more than 50 values: the W panel refuses them.
        EXPECT_EQ(steps["w"]["values"], Json::object());
    }

    // W on the first values of the examples.
    TempDir dir;
    const struct {
        std::string file;
        double p, rP;  // R's p at the panel's W, and shapiro.test's own
        bool verdict;
    } w[] = {
        {firstLines(dir, kExamples + "/diametro_albero.txt", 12, "d12.txt"), 0.89265717535009492, 0.89448775525804658, true},
        {firstLines(dir, kExamples + "/rugosita_ra.csv", 3, "r30.csv"), 0.0018908426109615004, 0.0017061023229689449, false},
        {firstLines(dir, kExamples + "/diametro_albero.txt", 40, "d40.txt"), 0.72624001286773887, 0.76753622278640465, true},
    };
    for (const auto& c : w) {
        SCOPED_TRACE(c.file);
        const Json values = reportJson("'" + c.file + "'")["steps"]["w"]["values"];
        EXPECT_NEAR(num(values["p"]), c.p, 1e-12);
        // Near shapiro.test's p: the two W differ by the coefficients only.
        EXPECT_NEAR(num(values["p"]), c.rP, 0.05);
        EXPECT_EQ(values["verdict"], c.verdict);
    }
}

// What a line beside a verdict says: "p = 0.4875 (…", "p < 0.0001 per γ1 …".
// The number's text, or none where the line has no "p = ".
std::optional<std::string> shownP(const std::string& line) {
    static const std::regex kP(R"(p = ([0-9.]+))");
    std::smatch m;
    if (!std::regex_search(line, m, kP)) return std::nullopt;
    return m[1].str();
}

// Checks a p of the values against its line: the line's four decimals, or
// "p < 0.0001", or no line and no p.
void expectLine(const Json& p, const std::string& line) {
    SCOPED_TRACE(line);
    if (p.is_null()) {
        EXPECT_EQ(shownP(line), std::nullopt);
        EXPECT_EQ(line.find("p < "), std::string::npos);
        return;
    }
    if (line.rfind("p < 0.0001", 0) == 0) {
        EXPECT_LT(num(p), 0.0001);
        return;
    }
    ASSERT_TRUE(shownP(line));
    EXPECT_EQ(patternText(num(p), 4), *shownP(line));
}

// The range and verdict of D' as its line says them: "… non è rifiutata:
// 0.05 < p < 0.1 …", "… è RIFIUTATA: p < 0.01 …", "… p > 0.2 …".
void expectDPrimeLine(const Json& values, const std::string& line) {
    SCOPED_TRACE(line);
    if (values["p_range"].is_null()) {
        EXPECT_EQ(line, "");
        EXPECT_TRUE(values["verdict"].is_null());
        return;
    }
    EXPECT_EQ(values["verdict"], line.find("non è rifiutata") != std::string::npos);
    EXPECT_EQ(!values["verdict"].get<bool>(), line.find("è RIFIUTATA") != std::string::npos);
    static const std::regex kBetween(R"(([0-9.]+) < p < ([0-9.]+))"), kBelow(R"(: p < ([0-9.]+))"),
        kAbove(R"(p > ([0-9.]+))");
    std::smatch m;
    double low = -1, high = -1;
    if (std::regex_search(line, m, kBetween)) low = std::stod(m[1]), high = std::stod(m[2]);
    else if (std::regex_search(line, m, kBelow)) low = 0, high = std::stod(m[1]);
    else if (std::regex_search(line, m, kAbove)) low = std::stod(m[1]), high = 1;
    EXPECT_EQ(values["p_range"], (Json{low, high}));
}

// Each p of the values is the p its line beside the verdict shows, after
// the same clicks the report makes (the lines are the window's, not the
// report's fields): on files whose lines differ (p < 0.0001, D' ranges below,
// between and above the points, W given or refused, γ2 without a p below 20 values), and after a Start
// that faults, whose step keeps no p of the run before.
TEST(StepValues, EachPIsWhatItsLineShows) {
    TempDir dir;
    const std::vector<std::string> files{
        kExamples + "/diametro_albero.txt",
        kExamples + "/rugosita_ra.csv",
        kGoldenData + "/sb_uniform.txt",
        kGoldenData + "/su.txt",
        firstLines(dir, kExamples + "/rugosita_ra.csv", 3, "r30.csv"),
        firstLines(dir, kExamples + "/diametro_albero.txt", 12, "d12.txt"),
        dir.write("six.txt", "1\n2\n4\n8\n16\n32\n"),
        dir.write("normal.txt", test::sixDecimals(test::normalSample(150, 25, 0.01))),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        OrvaApp app;
        app.Open_Click(file);
        Forms& f = app.forms();
        for (const char* entry : {submenu::kChi2, submenu::kW, submenu::kDPrime, submenu::kSkewness}) f.click(entry);
        const struct {
            const char* start;
            const char* step;
        } steps[] = {
            {chi2::kStart, "chi2"}, {wtest::kStart, "w"}, {dprime::kStart, "dprime"}, {skewness::kStart, "skewness"}};
        for (const auto& s : steps) {
            SCOPED_TRACE(s.step);
            ASSERT_TRUE(test::press(app, s.start)) << app.lastMessage();
            const Json values = *stepValues(s.step, app);
            if (values.empty()) continue;  // refused: no figures, no line
            if (std::string(s.step) == "chi2") expectLine(values["p"], f.get(chi2::kP).caption);
            if (std::string(s.step) == "w") expectLine(values["p"], f.get(wtest::kP).caption);
            if (std::string(s.step) == "dprime") expectDPrimeLine(values, f.get(dprime::kP).caption);
            if (std::string(s.step) == "skewness") {
                expectLine(values["p_gamma1"], f.get(skewness::kPGamma1).caption);
                expectLine(values["p_gamma2"], f.get(skewness::kPGamma2).caption);
            }
        }
    }

    // Below 20 values γ2 has no p, and its line says why.
    OrvaApp app;
    app.Open_Click(files[5]);
    app.forms().click(submenu::kSkewness);
    ASSERT_TRUE(test::press(app, skewness::kStart));
    const Json shape = *stepValues("skewness", app);
    EXPECT_TRUE(shape["p_gamma1"].is_number());
    EXPECT_TRUE(shape["p_gamma2"].is_null());

    // A chi-square run that faults after one that gave a p.
    app.forms().click(submenu::kChi2);
    ASSERT_TRUE(test::press(app, chi2::kStart));
    ASSERT_TRUE((*stepValues("chi2", app))["p"].is_number());
    app.forms().setText(chi2::kClasses, "0");
    EXPECT_FALSE(test::press(app, chi2::kStart));
    EXPECT_TRUE((*stepValues("chi2", app))["p"].is_null());
    EXPECT_EQ(app.forms().get(chi2::kP).caption, "");
}

}  // namespace
}  // namespace orva
