// The window under the locale of an Italian desktop. The whole window suite
// runs a second time with LANG and LC_ALL at it_IT.UTF-8 (tests/CMakeLists.txt,
// ORVA_TEST_LOCALE set): this test makes sure that run is what it says, and
// that the numbers the program reads and writes keep "." all the same.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <string>

#include "app/main_window_controls.h"
#include "app/orva_app.h"
#include "qt_app.h"
#include "support/temp_files.h"

namespace orva::ui {
namespace {

TEST(ItalianDesktop, TheDesktopsLocaleIsInForceAndNumbersKeepTheirPoint) {
    const char* asked = std::getenv("ORVA_TEST_LOCALE");
    if (!asked) GTEST_SKIP() << "only in the run under an Italian desktop's locale";
    test::qtApp();
    // Qt took the desktop's locale: the locale exists on this machine.
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    EXPECT_EQ(ctype, asked);
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
    // The C library's numbers, as the program starts its window, keep ".".
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::to_string(20.07), "20.070000");

    // A file read and listed as at any desk.
    test::TempDir dir;
    OrvaApp app;
    app.Open_Click(dir.write("dati.txt", "20.07\n20.5\n"));
    ASSERT_EQ(app.state().NumDati, 2.0f) << app.lastMessage();
    EXPECT_EQ(app.forms().lines(mainwin::kDataList)[0], "20.07");
    EXPECT_EQ(app.forms().lines(mainwin::kDataList)[3], "Mean Value=  20.285");
}

}  // namespace
}  // namespace orva::ui
