// The window on a 1280 x 720 X11 screen with a window manager (run by CTest
// under Xvfb and openbox): the main window, its frame and title bar
// included, fits the screen; the chart window, enlarged by the user, shows
// the whole chart scaled with the scale of the values.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>

#include "ui/chart_window.h"
#include "x11_window.h"

namespace orva::ui {
namespace {

using test::countPixels;
using test::isCurveBlue;
using test::isInk;

// How long a busy machine may take to start the window manager and map a
// window; the tests go on as soon as it is done.
constexpr int kPatience = 20000;

// Waits until the window manager has framed `w` (its frame is larger than
// its client area).
bool waitForFrame(QWidget& w) {
    QDeadlineTimer deadline(kPatience);
    while (w.frameGeometry() == w.geometry() && !deadline.hasExpired()) QTest::qWait(50);
    QTest::qWait(200);  // the fitting that follows the frame
    return w.frameGeometry() != w.geometry();
}

TEST(WindowOnX11WithWindowManager, TheMainWindowFitsTheScreenAndTheChartFitsItsWindow) {
    test::X11MainWindow x;
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    MainWindow& w = x.w;
    const QStringList& messages = x.messages;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kPatience));
    ASSERT_TRUE(waitForFrame(w)) << "no window manager framed the window";

    const QRect available = w.screen()->availableGeometry();
    ASSERT_LT(available.height(), w.client()->height() + 100) << "the screen holds the whole layout";
    EXPECT_TRUE(available.contains(w.frameGeometry()))
        << "frame " << w.frameGeometry().y() << "+" << w.frameGeometry().height() << " on " << available.height();
    // The status bar is on the screen.
    const QRect status(w.statusBar()->mapToGlobal(QPoint(0, 0)), w.statusBar()->size());
    EXPECT_TRUE(available.contains(status));

    w.openFile(QStringLiteral(ORVA_EXAMPLES_DIR "/diametro_albero.txt"));
    w.waitForLoad();
    w.menuAction("Istogram+Normal Distr.")->trigger();
    ChartWindow* chart = w.chartWindow();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart, kPatience));
    chart->setValueScaleShown(true);
    const QSize drawn = chart->recordedSize();
    chart->resize(900, 560);

    // What the X server shows, grabbed until the window has its new size
    // and the chart is painted.
    QImage shot;
    QDeadlineTimer deadline(kPatience);
    do {
        QTest::qWait(50);
        shot = chart->screen()->grabWindow(chart->winId()).toImage();
    } while ((shot.size() != QSize(900, 560) || countPixels(shot, isCurveBlue) <= 300) && !deadline.hasExpired());
    ASSERT_EQ(shot.size(), QSize(900, 560));
    EXPECT_EQ(chart->recordedSize(), drawn);  // scaled, not drawn again
    // The curve's extent across the window: from the left third to the right third.
    int left = shot.width(), right = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (isCurveBlue(shot.pixelColor(x, y))) left = std::min(left, x), right = std::max(right, x);
    EXPECT_LT(left, shot.width() / 3);
    EXPECT_GT(right, shot.width() * 2 / 3);
    // The values' texts under the base line.
    EXPECT_GT(countPixels(shot.copy(0, shot.height() - 40, shot.width(), 40), isInk), 300);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

}  // namespace
}  // namespace orva::ui
