// No number the program writes follows the locale: the report's text and
// JSON and the chart files it has painted are the same byte for byte under
// the locale of an Italian desktop (decimal comma) as under "C", and so are
// its messages. Where it_IT.UTF-8 is missing (scripts/setup.sh generates it)
// there is nothing to compare with.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "support/run_process.h"
#include "support/temp_files.h"

namespace orva {
namespace {

constexpr const char* kItalian = "it_IT.UTF-8";

std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Locale, NoNumberTheProgramWritesFollowsTheLocale) {
    if (!std::setlocale(LC_ALL, kItalian)) GTEST_SKIP() << kItalian << " is not installed";
    std::setlocale(LC_ALL, "C");
    test::TempDir dir;
    const std::string file = std::string(ORVA_EXAMPLES_DIR) + "/diametro_albero.txt";
    const std::string options = " --lsl 24.98 --usl 25.03 --capability --target 25.005 --population 99.5";
    std::string outputs[2];
    for (int run = 0; run < 2; ++run) {
        const std::string locale = run == 0 ? "C" : kItalian;
        const std::string charts = (dir.path() / locale).string();
        // The locale reaches the report and its painter through the environment.
        const std::vector<std::string> environment = {"LC_ALL=" + locale, "LANG=" + locale};
        const auto text = test::runOrva("report '" + file + "'" + options, environment);
        const auto json =
            test::runOrva("report '" + file + "'" + options + " --json --chart-dir '" + charts + "'", environment);
        ASSERT_EQ(json.status, 0) << json.err;
        outputs[run] = text.out + json.out + contents(std::filesystem::path(charts) / "capability.svg") +
                       contents(std::filesystem::path(charts) / "limits.svg");
    }
    EXPECT_EQ(outputs[1], outputs[0]);

    // A message with a decimal number in it, the C library's numbers in Italian.
    const auto huge = dir.path() / "grande.txt";
    { std::ofstream(huge, std::ios::binary).put('7'); }
    std::filesystem::resize_file(huge, kMaxDataFileBytes + 1);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, kItalian));
    const DataFileResult r = readDataFile(huge.string());
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_NE(r.error.find("(256.0 MiB)"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace orva
