// A chart as text and back: the report hands its charts to their painter so.
#include <gtest/gtest.h>

#include <sstream>

#include "app/normality_controls.h"
#include "charts/chart_record.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

TEST(ChartRecord, AChartReadBackIsTheChartRecorded) {
    // A histogram with its curve and markers, and texts that a reader of
    // words would split: blanks, a line break, no text at all.
    OrvaApp app;
    test::openValues(app, test::normalSample(150, 25.4, 0.01));
    app.Label2_Click(0);
    ASSERT_TRUE(test::press(app, chi2::kStart)) << app.lastMessage();
    ChartSurface& chart = app.chart();
    chart.Scrivi("due parole");
    chart.Scrivi("riga\nseguente");
    chart.Scrivi("");
    // The operations of the pages the program draws.
    chart.setFont(9.5f, true, TextAlign::Centre, 1200);
    chart.setPen(15, true);
    chart.fillRect(1, 2, 3, 4, {10, 20, 30});
    chart.fillPolygon({{1, 1}, {2, 5}, {3, 1}}, {200, 100, 0});
    chart.moveTo(0.1f, 0.2f);
    chart.setOuterSize(9000.5f, 7000.25f);
    ChartRecord white = resultRecordOf("capability", chart);
    white.areaWidth = 3000.75f;
    white.commands.clear();
    std::vector<ChartRecord> written = {recordOf("chi2", chart), white};
    ASSERT_GT(written[0].commands.size(), 1000u);

    std::stringstream text;
    for (const ChartRecord& c : written) writeChartRecord(text, c);
    const auto read = readChartRecords(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*read)[i].name, written[i].name);
        EXPECT_EQ((*read)[i].outerWidth, written[i].outerWidth);
        EXPECT_EQ((*read)[i].outerHeight, written[i].outerHeight);
        EXPECT_EQ((*read)[i].areaWidth, written[i].areaWidth);
        EXPECT_EQ((*read)[i].areaHeight, written[i].areaHeight);
        EXPECT_EQ((*read)[i].background, written[i].background);
        EXPECT_TRUE((*read)[i].commands == written[i].commands);
    }
}

TEST(ChartRecord, ATextThatIsNoChartIsRefused) {
    for (const char* text : {
             "grafico chi2 1 2 3 4 0 0\n",                       // not a chart
             "chart ../chi2 1 2 3 4 0 0\n",                     // a name that leaves the folder
             "chart chi2 1 2 3 4 0 1\n99 1 2 1 2 0 0 0 0\n\n",  // no such operation
             "chart chi2 1 2 3 4 0 2\n2 1 2 1 2 0 0 0 0\n\n",   // fewer operations than said
             "chart chi2 1 2 3 4 0 1\n0 1 2 3 0 0 0\n",        // a line without its colour
             "chart chi2 1 2 3 4 0 1\n3 1 2 1 2 0 0 0 99\nshort",
             "chart chi2 1 2 3 4 0 1\n3 1 2 1 2 0 0 0 5000\n",  // a text longer than any chart writes
             "chart chi2 1x 2 3 4 0 0\n",
             "chart chi2 1 2 3 4 2 0\n",        // no such background
             "chart chi2 1 2 0 4 0 0\n",        // an empty picture
             "chart chi2 1 2 3 1e9 0 0\n",      // a picture of kilometres
         }) {
        SCOPED_TRACE(text);
        std::istringstream in(text);
        EXPECT_FALSE(readChartRecords(in));
    }
    std::istringstream none("");
    const auto empty = readChartRecords(none);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace orva
