// The chart window on the real X11 platform (run under Xvfb by CTest): the
// example file is opened, the histogram drawn from the View menu, and the
// window as the X server shows it must hold bar outlines and the blue curve.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QDeadlineTimer>
#include <QTest>
#include <set>

#include "ui/chart_window.h"
#include "x11_window.h"

namespace orva::ui {
namespace {

using test::countPixels;
using test::isCurveBlue;
using test::isInk;

TEST(ChartWindowOnX11, ShowsTheHistogramBarsAndTheBlueCurve) {
    test::X11MainWindow x;
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    MainWindow& w = x.w;
    const QStringList& messages = x.messages;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.openFile(QStringLiteral(ORVA_EXAMPLES_DIR "/diametro_albero.txt"));
    w.waitForLoad();
    w.menuAction("Istogram+Normal Distr.")->trigger();
    ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    ChartWindow* chart = w.chartWindow();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));

    // What the X server holds for the window, not a rendering of the widget;
    // grabbed again until the server has the painted chart (a busy machine
    // may take a while), for at most five seconds.
    QImage shot;
    QDeadlineTimer deadline(5000);
    do {
        QTest::qWait(50);
        shot = chart->screen()->grabWindow(chart->winId()).toImage();
    } while (countPixels(shot, isCurveBlue) <= 300 && !deadline.hasExpired());
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(countPixels(shot, isCurveBlue), 300);

    // The bars' sides: columns with a vertical run of at least 30 dark pixels
    // (where the curve crosses a side its pixel is blue). The example's 8
    // classes have 5 sides that tall; the mean marker is 27 px, the limit
    // markers stand on the value 0, outside the window.
    std::set<int> sides;
    for (int x = 0; x < shot.width(); ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            run = isInk(c) || isCurveBlue(c) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= 30) sides.insert(x);
    }
    EXPECT_GE(sides.size(), 5u);
    // The base line spans the window.
    int widestRow = 0;
    for (int y = 0; y < shot.height(); ++y) {
        int n = 0;
        for (int x = 0; x < shot.width(); ++x) n += isInk(shot.pixelColor(x, y)) || isCurveBlue(shot.pixelColor(x, y));
        widestRow = std::max(widestRow, n);
    }
    EXPECT_GT(widestRow, shot.width() * 9 / 10);
}

}  // namespace
}  // namespace orva::ui
