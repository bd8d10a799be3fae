// The report's hostile-value matrix: 300 seeded runs, each on one data set of
// every kind people and tests hand the program (equal values, 2, 8 and 100000
// values, heavy tails, numbers with a decimal comma, a header) with a random
// choice of every option at values a hostile user types (0, negative, 1e308,
// 1e-320, nan, inf, text, a decimal comma, a level a hair below 100). No run
// may end the program; each ends with a status the report documents (0, 1 or
// 2); and no figure it prints lies outside its range: a percentage within 0 to
// 100, parts per million within 0 to 1e6, no negative standard deviation, no
// figure that is not a number. It runs in the sanitizer build too (CTest
// entry HostileReportMatrix, at most 5 minutes), where a memory error or
// undefined behaviour in any of these runs stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/report.h"
#include "support/number_text.h"
#include "support/temp_files.h"

namespace orva {
namespace {

using Json = nlohmann::json;

// Seeded data sets, written once.
struct DataSets {
    test::TempDir dir;
    std::vector<std::string> files;

    DataSets() {
        std::mt19937 rng(20261213);
        std::normal_distribution<double> normal(25, 0.007);
        std::cauchy_distribution<double> cauchy(10, 0.5);
        auto lines = [&](int n, auto value) {
            std::string text;
            for (int i = 0; i < n; ++i) text += test::generalNumber(value(), 9) + "\n";
            return text;
        };
        files.push_back(dir.write("uguali.txt", lines(50, [] { return 3.5; })));
        files.push_back(dir.write("due.txt", "24.98\n25.03\n"));
        files.push_back(dir.write("otto.txt", "24.9974\n25.0051\n24.9977\n24.9968\n24.9907\n24.9979\n25.0111\n25.0042\n"));
        files.push_back(dir.write("centomila.txt", lines(100000, [&] { return normal(rng); })));
        files.push_back(dir.write("code_pesanti.txt", lines(400, [&] { return cauchy(rng); })));
        files.push_back(dir.write("normale.txt", lines(150, [&] { return normal(rng); })));
        files.push_back(dir.write("virgola.txt", "Riempimento %\n24,98\n25,01\n25,03\n24,99\n25,00\n"));
        files.push_back(dir.write("piccoli.txt", lines(30, [&] { return normal(rng) * 1e-30; })));
    }
};

const char* const kOptions[] = {"--classes",  "--lsl",    "--usl",      "--w-level",    "--sb-eps", "--sb-lam",
                                "--sl-eps",   "--su-gamma", "--su-eta", "--confidence", "--population", "--target"};
// Numbers, hostile and ordinary, that every option takes; and texts that no
// option takes (a usage error), of which a run has at most one.
const char* const kNumbers[] = {"0",     "-1",    "-7.5", "1e308", "-1e308", "1e-320", "95",    "99",
                                "50",    "25",    "24.98", "25.03", "3",     "100",    "1e39", "99.99999999999999",
                                "1e-9",  "40000", "-0",   "1e-308", "2",     "7"};
const char* const kNotNumbers[] = {"nan", "inf", "-inf", "abc", "1,5", ""};
const char* const kFlags[] = {"--capability", "--decimal-comma", "--json"};

// The controls that show a figure, and those among them that show a
// percentage (the shares outside the specification limits, the class
// percentages are checked in their list).
const char* const kFigures[] = {"Text1(1)",  "Text1(2)",  "Text1(3)",  "Text1(4)",  "Text1(5)",  "Text1(9)",
                                "Text2(0)",  "Text2(3)",  "Text3(0)",  "Text4(1)",  "Text4(2)",  "Text5(4)",
                                "Text5(5)",  "Text5(6)",  "Text5(7)",  "Text6(0)",  "Text6(1)",  "Text6(2)",
                                "Text6(3)",  "Text7(4)",  "Text7(5)",  "Text8(0)",  "Text8(1)",  "Text8(2)",
                                "Text9(1)",  "Text9(2)",  "Text9(3)",  "Text9(4)",  "Text9(5)",  "Text9(10)",
                                "Text9(11)", "Text9(15)", "Text9(16)", "Text9(19)", "Text9(20)", "Text9(21)",
                                "Text9(22)"};
const char* const kPercentages[] = {"Text6(4)", "Text6(5)", "Text7(6)", "Text7(7)", "Text8(3)", "Text8(4)",
                                    "Text9(12)", "Text9(13)"};
const char* const kDeviations[] = {"Text1(2)", "Text9(4)", "Text9(5)"};

// The value of a figure's text, or NaN when it is not one finite number.
double figure(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    return end == begin || *end != '\0' || !std::isfinite(v) ? NAN : v;
}

// How many figures and percentages the runs checked.
struct Checked {
    long figures = 0, percentages = 0, partsPerMillion = 0;
};
Checked checked;

void checkParts(const Json& ppm, const std::string& where) {
    if (ppm.is_null()) return;
    for (const char* side : {"below", "above", "total"}) {
        if (ppm[side].is_null()) continue;
        const double v = ppm[side].get<double>();
        EXPECT_TRUE(v >= 0 && v <= 1e6) << where << "." << side << " = " << v;
        ++checked.partsPerMillion;
    }
}

// Every figure of every step within its range.
void checkFigures(const Json& doc) {
    for (const auto& [key, step] : doc["steps"].items()) {
        const Json& fields = step["fields"];
        for (const char* name : kFigures) {
            if (!fields.contains(name)) continue;
            const std::string text = fields[name];
            if (text.empty()) continue;
            EXPECT_FALSE(std::isnan(figure(text))) << key << " " << name << " = \"" << text << "\"";
            ++checked.figures;
        }
        for (const char* name : kPercentages) {
            if (!fields.contains(name) || fields[name].get<std::string>().empty()) continue;
            const double v = figure(fields[name]);
            EXPECT_TRUE(v >= 0 && v <= 100) << key << " " << name << " = " << fields[name];
            ++checked.percentages;
        }
        for (const char* name : kDeviations) {
            if (!fields.contains(name) || fields[name].get<std::string>().empty()) continue;
            EXPECT_GE(figure(fields[name]), 0) << key << " " << name << " = " << fields[name];
        }
        if (fields.contains("List2(1)")) {
            for (const std::string line : fields["List2(1)"]) {
                const double v = figure(line.substr(0, line.find(' ')));
                EXPECT_TRUE(v >= 0 && v <= 100) << key << " List2(1) line \"" << line << "\"";
                ++checked.percentages;
            }
        }
        if (key == "capability" && step.contains("values") && !step["values"].is_null()) {
            const Json& v = step["values"];
            for (const char* s : {"sigma_overall", "sigma_within"}) {
                if (!v[s].is_null()) {
                    EXPECT_GE(v[s].get<double>(), 0) << s;
                }
            }
            for (const char* p : {"ppm_observed", "ppm_expected_overall", "ppm_expected_within"}) checkParts(v[p], p);
            for (const char* j : {"johnson", "johnson_panel"})
                if (!v[j].is_null()) checkParts(v[j]["ppm_expected"], std::string(j) + ".ppm_expected");
            if (!v["ad"].is_null()) {
                const double p = v["ad"]["p"];
                EXPECT_TRUE(p >= 0 && p <= 1) << "ad.p = " << p;
            }
        }
    }
}

TEST(HostileReport, ThreeHundredSeededRunsEndWellWithEveryFigureInItsRange) {
    const DataSets data;
    int statuses[3] = {};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
        // The 100000 values cost the most: one run in ten has them.
        const std::size_t file = seed % 10 == 0 ? 3 : (3 + 1 + pick(data.files.size() - 1)) % data.files.size();
        std::vector<std::string> args{data.files[file]};
        // Half the runs give both specification limits in order (the shares
        // outside limits that are not in order are not shown).
        const bool limitsInOrder = pick(2) == 0;
        if (limitsInOrder) {
            std::string a = kNumbers[pick(std::size(kNumbers))], b = kNumbers[pick(std::size(kNumbers))];
            if (std::strtod(b.c_str(), nullptr) < std::strtod(a.c_str(), nullptr)) std::swap(a, b);
            args.insert(args.end(), {"--lsl", a, "--usl", b});
        }
        for (const char* option : kOptions) {
            const std::string_view o = option;
            if (pick(3) != 0 || (limitsInOrder && (o == "--lsl" || o == "--usl"))) continue;
            // A level of the W table mostly: any other is a usage error.
            static const char* const levels[] = {"99", "98", "95", "90", "50"};
            const bool wLevel = o == "--w-level" && pick(5) != 0;
            args.insert(args.end(), {option, wLevel ? levels[pick(5)] : kNumbers[pick(std::size(kNumbers))]});
        }
        if (pick(6) == 0) args.insert(args.end(), {"--target", kNotNumbers[pick(std::size(kNotNumbers))]});
        for (const char* flag : kFlags)
            if (pick(2) == 0) args.push_back(flag);
        std::string line;
        for (const std::string& a : args) line += " '" + a + "'";
        SCOPED_TRACE("seed " + std::to_string(seed) + ": orva report" + line);

        std::ostringstream out, err;
        const int status = runReport(args, out, err);
        ASSERT_TRUE(status == 0 || status == 1 || status == 2) << status << "\n" << err.str();
        ++statuses[status];
        if (status == 2) {
            EXPECT_EQ(out.str(), "");
            EXPECT_EQ(err.str().rfind("orva report: ", 0), 0u) << err.str();
            continue;
        }
        if (status == 1) {
            EXPECT_NE(err.str().find("non è stato caricato"), std::string::npos) << err.str();
            continue;
        }
        EXPECT_EQ(err.str(), "");
        const std::string text = out.str();
        if (std::find(args.begin(), args.end(), "--json") == args.end()) {
            // A figure that is not a number would stand as a word of its own.
            static const std::regex notANumber(R"((^|[ \t])-?(nan|inf)($|[ \t\n%]))", std::regex::icase);
            EXPECT_FALSE(std::regex_search(text, notANumber));
            continue;
        }
        const Json doc = Json::parse(text);
        checkFigures(doc);
    }
    // Most runs reach the analyses: the matrix is about their figures.
    std::cout << "status 0: " << statuses[0] << " runs, 1: " << statuses[1] << ", 2: " << statuses[2] << "; checked "
              << checked.figures << " figures, " << checked.percentages << " percentages, " << checked.partsPerMillion
              << " parts per million\n";
    EXPECT_GT(statuses[0], 150);
    EXPECT_GT(checked.percentages, 100);
    EXPECT_GT(checked.partsPerMillion, 100);
}

}  // namespace
}  // namespace orva
