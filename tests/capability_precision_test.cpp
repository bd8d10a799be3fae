// The capability figures of the report take the values as the file writes
// them: on measurements near 25.4 with σ 0.01 (four decimals) and on 100000
// values near 1000.3, every figure agrees to 1e-6 relative with the same
// formulas summed directly in long double over the values parsed from the
// file's text; and a value equal to a limit counts as inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_files.h"

namespace orva {
namespace {

using json = nlohmann::json;

// The text of n values drawn around `mean` with σ `sd`, written with `decimals` decimals.
std::string sample(int n, double mean, double sd, int decimals, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::normal_distribution<double> d(mean, sd);
    std::string text;
    char buf[64];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%.*f\n", decimals, d(gen));
        text += buf;
    }
    return text;
}

std::vector<long double> parse(const std::string& text) {
    std::vector<long double> v;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = text.find('\n', i);
        v.push_back(std::strtold(text.substr(i, end - i).c_str(), nullptr));
        i = end + 1;
    }
    return v;
}

// The figures, in long double, as the formulas of the capability study give them.
struct Direct {
    long double mean, sdOverall, sdWithin, pp, ppk, cp, cpk, ppmBelow, ppmAbove, a2;
};

Direct direct(std::vector<long double> x, long double lsl, long double usl) {
    const long double n = x.size();
    long double sum = 0;
    for (long double v : x) sum += v;
    const long double mean = sum / n;
    long double ss = 0, mr = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        ss += (x[i] - mean) * (x[i] - mean);
        if (i > 0) mr += std::fabs(x[i] - x[i - 1]);
    }
    const long double s = std::sqrt(ss / (n - 1));
    const long double d2 = 2 / std::sqrt(std::numbers::pi_v<long double>);
    const long double w = mr / (n - 1) / d2;
    const auto phi = [](long double z) { return 0.5L * std::erfc(-z / std::sqrt(2.0L)); };
    std::sort(x.begin(), x.end());
    long double a = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const long double lo = phi((x[i] - mean) / s);
        const long double hi = phi((x[x.size() - 1 - i] - mean) / s);
        a += (2.0L * (i + 1) - 1) * (std::log(lo) + std::log1p(-hi));
    }
    return {mean,
            s,
            w,
            (usl - lsl) / (6 * s),
            std::min(mean - lsl, usl - mean) / (3 * s),
            (usl - lsl) / (6 * w),
            std::min(mean - lsl, usl - mean) / (3 * w),
            phi((lsl - mean) / s) * 1e6L,
            phi((mean - usl) / s) * 1e6L,
            -n - a / n};
}

void expectRelative(double got, long double want, const char* what) {
    EXPECT_LE(std::fabs(got - static_cast<double>(want)), 1e-6 * std::fabs(static_cast<double>(want)))
        << what << ": " << got << " against " << static_cast<double>(want);
}

TEST(CapabilityPrecision, TheFiguresAreThoseOfTheValuesAsWritten) {
    const struct {
        const char* name;
        std::string text;
        double lsl, usl;
    } cases[] = {
        {"diametri.txt", sample(150, 25.4, 0.01, 4, 7), 25.37, 25.43},
        {"grande.txt", sample(100000, 1000.3, 0.5, 4, 11), 998.8, 1001.9},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.write(c.name, c.text);
        char limits[96];
        std::snprintf(limits, sizeof limits, " --lsl %.17g --usl %.17g", c.lsl, c.usl);
        const auto r = test::runOrva("report '" + file + "' --json --capability" + limits);
        ASSERT_EQ(r.status, 0) << r.err;
        const json v = json::parse(r.out)["steps"]["capability"]["values"];
        const Direct d = direct(parse(c.text), c.lsl, c.usl);
        expectRelative(v["mean"], d.mean, "mean");
        expectRelative(v["sigma_overall"], d.sdOverall, "sigma_overall");
        expectRelative(v["sigma_within"], d.sdWithin, "sigma_within");
        expectRelative(v["Pp"], d.pp, "Pp");
        expectRelative(v["Ppk"], d.ppk, "Ppk");
        expectRelative(v["Cp"], d.cp, "Cp");
        expectRelative(v["Cpk"], d.cpk, "Cpk");
        expectRelative(v["ppm_expected_overall"]["below"], d.ppmBelow, "ppm below");
        expectRelative(v["ppm_expected_overall"]["above"], d.ppmAbove, "ppm above");
        expectRelative(v["ad"]["A2"], d.a2, "A2");
    }
}

TEST(CapabilityPrecision, AValueOnALimitIsInside) {
    test::TempDir dir;
    // 25.020 is the upper limit itself: one of 150 values above it would be 6667 PPM.
    std::string text = sample(148, 25.0, 0.002, 3, 3);
    text += "25.020\n25.021\n";
    const auto r = test::runOrva("report '" + dir.write("limite.txt", text) + "' --json --capability --usl 25.02");
    ASSERT_EQ(r.status, 0) << r.err;
    const json v = json::parse(r.out)["steps"]["capability"]["values"];
    EXPECT_NEAR(v["ppm_observed"]["above"].get<double>(), 1e6 / 150, 1e-6);
}

}  // namespace
}  // namespace orva
