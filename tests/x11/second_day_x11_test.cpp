// The windows of a working day on an X11 screen with a window manager (run
// by CTest under Xvfb and openbox): "Grafici" opens beside the panels'
// results, the D' reference window shows its last column beside its scroll
// bar. With ORVA_SCREENSHOTS_DIR set, the screen is also saved there at each
// step (the main window's panels with their p-values, the capability window
// after a refused input and on new data, the SU sub-panel, "Grafici", the
// D' table).
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "app/capability_controller.h"
#include "app/johnson_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/reference_controls.h"
#include "app/skewness_controls.h"
#include "ui/chart_window.h"
#include "ui/result_window.h"
#include "x11_window.h"

namespace orva::ui {
namespace {

constexpr int kPatience = 20000;

void screenshot(QWidget& any, const char* name) {
    const QByteArray dir = qgetenv("ORVA_SCREENSHOTS_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(400);
    any.screen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

TEST(SecondDayWithWindowManager, GraficiBesideTheResultsAndTheDPrimeTableWhole) {
    test::X11MainWindow x;
    MainWindow& w = x.w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kPatience));
    QTest::qWait(300);
    Forms& f = w.app().forms();
    auto run = [&](const std::string& control) { w.runEvent(control, [&] { f.click(control); }); };
    screenshot(w, "0-start");

    w.openFile(QStringLiteral(ORVA_EXAMPLES_DIR "/diametro_albero.txt"));
    w.waitForLoad();
    for (const char* c : {menu::kAnalysis1, submenu::kChi2, chi2::kStart, submenu::kDPrime, dprime::kStart,
                          submenu::kSkewness, skewness::kStart})
        run(c);
    screenshot(w, "1-panels-with-p");

    // "Grafici", first opened: none of the panels' results under it.
    w.menuAction("Istogram+Normal Distr.")->trigger();
    ChartWindow* chart = w.chartWindow();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart, kPatience));
    QTest::qWait(300);
    int panelsRight = 0;
    for (const Control& c : f.all())
        if (c.kind == ControlKind::Frame && c.parent == mainwin::kWindow && c.name != menu::kFrame &&
            c.name != submenu::kFrame && c.visible)
            panelsRight = std::max(panelsRight, c.left + c.width);
    const int resultsRight = w.client()->mapToGlobal(QPoint(w.scale().x(panelsRight), 0)).x();
    const QRect room = chart->screen()->availableGeometry();
    if (resultsRight + chart->frameGeometry().width() <= room.right() + 1) {
        EXPECT_GE(chart->frameGeometry().left(), resultsRight);
    }
    auto text = [](const QRect& r) {
        return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    EXPECT_TRUE(room.contains(chart->frameGeometry())) << text(chart->frameGeometry()) << " in " << text(room);
    screenshot(w, "2-grafici");
    chart->close();

    // The D' table: its scroll bar beside the page, not over its last column.
    run(submenu::kDPrime);
    run(submenu::kDPrime);  // shown again, with its table
    w.runEvent(dprime::kGuide, [&] { f.mouseDown(dprime::kGuide); });
    QWidget* table = w.windowOf(windows::kDPrimeTable);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table, kPatience));
    auto* scroll = table->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QTest::qWait(300);
    if (table->screen()->availableGeometry().width() - 40 >= scroll->widget()->width() + 20) {
        EXPECT_GE(scroll->viewport()->width(), scroll->widget()->width());
    }
    screenshot(w, "3-dprime-table");
    table->close();

    // The capability window: a result, a refused input, new data.
    w.menuAction(QStringLiteral("Capacità di processo…"))->trigger();
    auto* cap = qobject_cast<ResultWindow*>(w.windowOf(capacita::kWindow));
    ASSERT_NE(cap, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cap, kPatience));
    w.app().typeText(capacita::field(capacita::kInput, capacita::kLsl), "24.98");
    w.app().typeText(capacita::field(capacita::kInput, capacita::kUsl), "25.03");
    auto calcola = [&] {
        cap->calcola();
        QDeadlineTimer deadline(kPatience);
        while (cap->busy() && !deadline.hasExpired()) QTest::qWait(50);
    };
    calcola();
    screenshot(w, "4-capability");
    w.app().typeText(capacita::field(capacita::kInput, capacita::kUsl), "24.9");
    calcola();
    EXPECT_TRUE(cap->stale());
    screenshot(w, "5-capability-refused");
    cap->close();

    // The SU sub-panel and its hint.
    w.openFile(QStringLiteral(ORVA_SOURCE_DIR "/tests/golden/data/su.txt"));
    w.waitForLoad();
    for (const char* c : {menu::kAnalysis1, submenu::kSkewness, skewness::kStart, submenu::kJohnson, johnson::kStart})
        run(c);
    ASSERT_EQ(w.app().state().JohnsonScelta, "SU");
    screenshot(w, "6-johnson-su");
    EXPECT_TRUE(x.messages.isEmpty()) << x.messages.join("\n").toStdString();
}

}  // namespace
}  // namespace orva::ui
