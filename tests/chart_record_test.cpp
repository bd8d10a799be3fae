// A chart as text and back: the report hands its charts to their painter so.
#include <gtest/gtest.h>

#include <sstream>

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
    ASSERT_TRUE(test::press(app, "Command1")) << app.lastMessage();
    ChartSurface& chart = app.chart();
    chart.Scrivi("due parole");
    chart.Scrivi("riga\nseguente");
    chart.Scrivi("");
    chart.setOuterSize(9000.5f, 7000.25f);
    std::vector<ChartRecord> written = {recordOf("chi2", chart), {"vuoto", 1e-30f, 3.4e38f, {}}};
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
        EXPECT_TRUE((*read)[i].commands == written[i].commands);
    }
}

TEST(ChartRecord, ATextThatIsNoChartIsRefused) {
    for (const char* text : {
             "grafico chi2 1 2 0\n",                // not a chart
             "chart ../chi2 1 2 0\n",              // a name that leaves the folder
             "chart chi2 1 2 1\nQ 1 2 0 0 0\n",    // no such operation
             "chart chi2 1 2 2\nP 1 2 0 0 0\n",    // fewer operations than said
             "chart chi2 1 2 1\nL 1 2 3 0 0 0\n",  // a line without its end
             "chart chi2 1 2 1\nT 1 2 0 0 0 99\nshort",
             "chart chi2 1 2 1\nT 1 2 0 0 0 5000\n",  // a text longer than any chart writes
             "chart chi2 1x 2 0\n",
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
