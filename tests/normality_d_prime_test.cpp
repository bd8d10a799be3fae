// The D' panel: the statistic, its 64-bit sum, the guidance text, the sample
// sizes it refuses, the fault on equal values and the table it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/reference_controls.h"
#include "core/numeric.h"
#include "normality/d_prime.h"
#include "normality/sorted_copy.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::oneTo;
using test::normalSample;
using test::openValues;
using test::press;

const std::string kGuide =
    "In un campione derivante da una distribuzione Normale il valore del D' risulta >= a quello Tabellato."
    " Per vedere se la distribuzione in questione risulta Normale confrontare il valore D' calcolato con i valori "
    "limite riportati in Tabella. Per consultare la Tabella cliccare sul testo che si sta leggendo.";
const std::string kSizeMessage = "Questo Test si può fare solamente se il numero di capioni >=50 e <=2000.";

// 1..50: c = 25.5, T = 10412.5 = SommaQuad, so D' = sqrt(10412.5) = 102.04.
TEST(DPrimePanel, OneToFifty) {
    OrvaApp app;
    openValues(app, oneTo(50));
    const Forms& f = app.forms();
    EXPECT_NEAR(StatisticaDPrimo(app.state()), std::sqrt(10412.5), 1e-9);
    for (int run = 0; run < 2; ++run) {  // a second Start writes the text afresh
        ASSERT_TRUE(press(app, dprime::kStart)) << app.lastMessage();
        EXPECT_EQ(f.text(dprime::kStatistic), "102.0");
        EXPECT_EQ(f.text(dprime::kCount), "50");
        EXPECT_EQ(f.text(dprime::kGuide), kGuide);
    }
}

TEST(DPrimePanel, SizesOutsideFiftyToTwoThousandShowOnlyTheMessage) {
    OrvaApp app;
    const Forms& f = app.forms();
    for (int n : {49, 2001}) {
        SCOPED_TRACE("N = " + std::to_string(n));
        openValues(app, oneTo(n));
        app.forms().setText(dprime::kStatistic, "earlier");
        app.forms().setText(dprime::kCount, "earlier");
        ASSERT_TRUE(press(app, dprime::kStart)) << app.lastMessage();
        EXPECT_EQ(f.text(dprime::kGuide), kSizeMessage);
        EXPECT_EQ(f.text(dprime::kStatistic), "earlier");
        EXPECT_EQ(f.text(dprime::kCount), "earlier");
    }
    for (int n : {50, 2000}) {
        SCOPED_TRACE("N = " + std::to_string(n));
        openValues(app, oneTo(n));
        ASSERT_TRUE(press(app, dprime::kStart)) << app.lastMessage();
        EXPECT_EQ(f.text(dprime::kCount), std::to_string(n));
        EXPECT_EQ(f.text(dprime::kGuide), kGuide);
    }
    OrvaApp empty;
    ASSERT_TRUE(press(empty, dprime::kStart));
    EXPECT_EQ(empty.forms().text(dprime::kGuide), kSizeMessage);
}

// 2000 values near 1000.3 with standard deviation 0.5: the rank-weighted sum
// T nearly cancels (the terms reach 1e6, T stays near 5.6e5), so a 32-bit
// running sum loses several units of D'. The 64-bit sum agrees with an
// extended-precision sum of the same 32-bit terms.
TEST(DPrimePanel, TheSumKeepsItsDigitsOnALargeSample) {
    OrvaApp app;
    openValues(app, normalSample(2000, 1000.3, 0.5));
    const AnalysisState& s = app.state();
    const std::vector<float> z = copiaOrdinata(s, 2000);
    const float c = 1000.5f;
    long double exactT = 0;
    float shortT = 0;
    for (int i = 1; i <= 2000; ++i) {
        exactT += static_cast<float>(static_cast<double>(i - c) * z[static_cast<std::size_t>(i)]);
        shortT = static_cast<float>(shortT + static_cast<float>((i - c) * z[static_cast<std::size_t>(i)]));
    }
    const double exact = static_cast<double>(exactT / std::sqrt(static_cast<long double>(s.SommaQuad)));
    const double lost = shortT / std::sqrt(static_cast<double>(s.SommaQuad));
    ASSERT_GT(std::fabs(lost - exact), 1.0);  // what the 32-bit sum would show

    const double dPrime = StatisticaDPrimo(s);
    EXPECT_NEAR(dPrime, exact, 1e-6 * exact);
    ASSERT_TRUE(press(app, dprime::kStart)) << app.lastMessage();
    EXPECT_EQ(app.forms().text(dprime::kStatistic), patternText(dPrime, 1));
}

// Equal values have no spread to scale D' by: the guidance field says so.
TEST(DPrimePanel, EqualValuesAreRefusedInTheGuidanceField) {
    OrvaApp app;
    openValues(app, std::vector<double>(60, 2.5));
    Forms& f = app.forms();
    f.setText(dprime::kStatistic, "before");
    EXPECT_TRUE(press(app, dprime::kStart)) << app.lastMessage();
    EXPECT_EQ(f.text(dprime::kGuide), kValoriUguali);
    EXPECT_EQ(f.text(dprime::kStatistic), "before");
    EXPECT_EQ(f.text(dprime::kCount), "");
}

TEST(DPrimePanel, DataKeepTheirLoadedOrderAfterEveryTest) {
    const std::vector<double> data = normalSample(50, 7, 3);  // both the W and the D' test run
    OrvaApp app;
    openValues(app, data);
    const std::vector<std::string> list = app.forms().lines(mainwin::kDataList);
    for (const char* start : {dprime::kStart, wtest::kStart, chi2::kStart}) ASSERT_TRUE(press(app, start)) << start;
    for (std::size_t i = 0; i < data.size(); ++i) EXPECT_EQ(app.state().Dati[i + 1], static_cast<float>(data[i]));
    EXPECT_EQ(app.forms().lines(mainwin::kDataList), list);
}

TEST(DPrimePanel, PressingTheGuideTogglesTheTable) {
    OrvaApp app;
    Forms& f = app.forms();
    f.mouseDown(dprime::kStatistic);
    f.mouseDown(dprime::kCount);
    EXPECT_FALSE(f.exists(windows::kDPrimeTable));
    f.mouseDown(dprime::kGuide);
    EXPECT_TRUE(f.visible(windows::kDPrimeTable));
    f.mouseDown(dprime::kStatistic);
    EXPECT_TRUE(f.visible(windows::kDPrimeTable));
    f.mouseDown(dprime::kGuide);
    EXPECT_FALSE(f.visible(windows::kDPrimeTable));
}

}  // namespace
}  // namespace orva
