// From a click to the chart painted on screen, with 100000 values: Start of
// the chi-square panel while the chart window is shown, and a tick of its
// "Grafico" box. Run it on the platform a user has (under Xvfb, with or
// without a window manager: QT_QPA_PLATFORM=xcb); offscreen by default.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include "../bench_data.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "ui/chart_window.h"
#include "ui/main_window.h"

namespace {

using orva::ui::ChartWindow;
using orva::ui::MainWindow;

// The main window with 100000 values loaded and the chi-square panel open.
struct ChiSquarePanel {
    MainWindow w;
    bool failed = false;

    explicit ChiSquarePanel(benchmark::State& state) {
        const QString path =
            QString::fromStdString(orva::bench::writeMeasurements("orva-bench-chart-100000.txt", 100000, 5));
        w.setMessageSink([&state, this](const QString& m) {
            failed = true;
            state.SkipWithError(m.toStdString().c_str());
        });
        w.show();
        w.openFile(path);
        click(orva::menu::kAnalysis1);
        click(orva::submenu::kChi2);
    }

    void click(const std::string& control) {
        // The control's own click, as the mouse gives it.
        QWidget* widget = w.widgetOf(control);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
        else w.runEvent(control, [&] { w.app().forms().click(control); });
    }

    // Processes events until the chart window has painted its current
    // drawing; false after five seconds without it.
    bool waitForPaintedChart() {
        ChartWindow* chart = w.chartWindow();
        if (!chart) return false;
        bool painted = false;
        const auto conn = QObject::connect(chart, &ChartWindow::painted, [&] { painted = chart->isPaintedUpToDate(); });
        QDeadlineTimer deadline(5000);
        while (!painted && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(conn);
        // The paint reaches the screen in the same pass of the event loop.
        QCoreApplication::processEvents();
        return painted;
    }
};

void BM_StartToPaintedChart(benchmark::State& state) {
    ChiSquarePanel p(state);
    // The chart window shown from the View menu; "Grafico" stays unticked,
    // so Start redraws into the shown window.
    p.w.menuAction("Istogram+Normal Distr.")->trigger();
    if (!p.waitForPaintedChart()) state.SkipWithError("the chart window was never painted");
    for (auto _ : state) {
        p.click(orva::chi2::kStart);
        if (!p.waitForPaintedChart()) state.SkipWithError("no painted chart after Start");
    }
}
BENCHMARK(BM_StartToPaintedChart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GraficoToPaintedChart(benchmark::State& state) {
    ChiSquarePanel p(state);
    p.click(orva::chi2::kStart);  // shows the "Grafico" box
    auto* grafico = qobject_cast<QAbstractButton*>(p.w.widgetOf(orva::chi2::kChart));
    for (auto _ : state) {
        grafico->click();  // ticked: the chart window shows and draws
        if (!p.waitForPaintedChart()) state.SkipWithError("no painted chart after ticking \"Grafico\"");
        state.PauseTiming();
        grafico->click();  // unticked: hidden again
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GraficoToPaintedChart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
