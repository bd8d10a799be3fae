// `orva report --chart-dir DIR`: each chart the run draws, as SVG and PNG,
// painted from the same recording as the chart window replays.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSvgRenderer>

#include "qt_app.h"
#include "support/report_user.h"
#include "support/temp_files.h"
#include "ui/chart_files.h"

namespace orva::ui {
namespace {

TEST(ReportCharts, EachChartOfTheRunAsSvgAndPngFromTheChartsTheWindowDraws) {
    test::qtApp();
    test::TempDir dir;
    const std::string file = ORVA_EXAMPLES_DIR "/diametro_albero.txt";
    test::Inputs in;
    in.lsl = "24.98";
    in.usl = "25.03";
    in.suGamma = "0";
    in.suEta = "1.8";
    const QString charts = QString::fromStdString((dir.path() / "grafici").string());  // made by the report
    const auto r = test::runOrva("report '" + file + "'" + in.options() + " --capability --target 25.005 --chart-dir '" +
                                 charts.toStdString() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    test::User user(file, in);
    user.runEveryPanel();
    user.runCapability("25.005");
    user.drawTheLimits();
    ASSERT_EQ(user.charts().size(), 4u);  // chi2, johnson_fit, capability (on white), limits
    QStringList expected;
    for (const auto& [name, chart] : user.charts()) {
        SCOPED_TRACE(name);
        const QString base = QDir(charts).filePath(QString::fromStdString(name));
        expected << QString::fromStdString(name) + ".png" << QString::fromStdString(name) + ".svg";
        const QImage png(base + ".png");
        ASSERT_FALSE(png.isNull());
        const QImage painted = chartImage(chart);
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), painted);
        EXPECT_GT(test::countPixels(png, test::isCurveBlue), 200);
        EXPECT_EQ(png.pixelColor(1, 1) == QColor(Qt::white), name == "capability");

        QSvgRenderer svg(base + ".svg");
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBox().size(), painted.size());
    }
    QStringList written = QDir(charts).entryList(QDir::Files);
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
}

// A folder whose name the painter's toolkit takes for one of its own options
// ("-reverse") is still the folder the charts go to.
TEST(ReportCharts, AFolderNamedLikeAToolkitOptionIsAFolder) {
    test::TempDir dir;
    const std::string file = ORVA_EXAMPLES_DIR "/diametro_albero.txt";
    // Run from the temporary folder, so that the folder's name starts with "-".
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto r = test::runOrva("report '" + file + "' --chart-dir=-reverse");
    std::filesystem::current_path(here);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(QDir(QString::fromStdString((dir.path() / "-reverse").string())).exists(QStringLiteral("chi2.svg")));
}

}  // namespace
}  // namespace orva::ui
