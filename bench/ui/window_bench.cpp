// The window: building the main window, as its start does; a panel opened
// for the first time from the analysis sub-menu (its controls built then) to
// its painting; with 100000 values, from File, Open to the list drawn on
// screen, and from "Calcola" in the window "Capacità di processo" to its
// figures and chart shown (the study on its own thread, the event loop
// running), on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QListView>

#include "../bench_data.h"
#include "app/capability_controller.h"
#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/skewness_controls.h"
#include "ui/capability_window.h"
#include "ui/main_window.h"

namespace {

void BM_MainWindowBuilt(benchmark::State& state) {
    for (auto _ : state) {
        orva::ui::MainWindow w;
        benchmark::DoNotOptimize(w.client());
    }
}
BENCHMARK(BM_MainWindowBuilt)->Unit(benchmark::kMillisecond);

// Argument: the entry of the analysis sub-menu, 0 to 5 (Frame3 to Frame7 and
// Frame11). Each iteration starts a new window, untimed, with the example.
void BM_PanelFirstOpenedToPainted(benchmark::State& state) {
    static const char* const kPanels[] = {orva::chi2::kFrame,     orva::wtest::kFrame,   orva::dprime::kFrame,
                                          orva::skewness::kFrame, orva::johnson::kFrame, orva::limits::kFrame};
    const int entry = static_cast<int>(state.range(0));
    const std::string label = orva::ctl(orva::submenu::kItems, entry);
    for (auto _ : state) {
        state.PauseTiming();
        orva::ui::MainWindow w;
        w.setMessageSink([&](const QString& m) { state.SkipWithError(m.toStdString().c_str()); });
        w.show();
        w.openFile(QStringLiteral(ORVA_EXAMPLES_DIR "/diametro_albero.txt"));
        w.runEvent(orva::menu::kAnalysis1, [&] { w.app().forms().click(orva::menu::kAnalysis1); });
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.runEvent(label, [&] { w.app().forms().click(label); });
        w.widgetOf(kPanels[entry])->repaint();
        state.PauseTiming();
        if (!w.widgetOf(kPanels[entry])->isVisible()) state.SkipWithError("the panel did not show");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelFirstOpenedToPainted)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_OpenToListShown(benchmark::State& state) {
    const QString path =
        QString::fromStdString(orva::bench::writeMeasurements("orva-bench-window-100000.txt", 100000, 3));
    orva::ui::MainWindow w;
    w.setMessageSink([&](const QString& m) { state.SkipWithError(m.toStdString().c_str()); });
    w.show();
    auto* list = qobject_cast<QListView*>(w.widgetOf(orva::mainwin::kDataList));
    for (auto _ : state) {
        w.openFile(path);
        list->viewport()->repaint();
    }
    if (list->model()->rowCount() != 100005) state.SkipWithError("the list does not hold 100005 lines");
}
BENCHMARK(BM_OpenToListShown)->Unit(benchmark::kMillisecond);

void BM_CapabilityCalcolaToFiguresShown(benchmark::State& state) {
    using namespace orva::capacita;
    const QString path =
        QString::fromStdString(orva::bench::writeMeasurements("orva-bench-window-100000.txt", 100000, 3));
    orva::ui::MainWindow w;
    w.setMessageSink([&](const QString& m) { state.SkipWithError(m.toStdString().c_str()); });
    w.show();
    w.openFile(path);
    w.menuAction(QStringLiteral("Capacità di processo…"))->trigger();
    auto* win = qobject_cast<orva::ui::CapabilityWindow*>(w.windowOf(kWindow));
    w.app().forms().setText(field(kInput, kLsl), "25.37");
    w.app().forms().setText(field(kInput, kUsl), "25.43");
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(win, &orva::ui::CapabilityWindow::resultShown, &loop, &QEventLoop::quit);
        win->calcola();
        loop.exec();
        win->chart()->repaint();
    }
    if (!w.app().analysis<orva::CapabilityController>()->study()) state.SkipWithError("no study shown");
}
BENCHMARK(BM_CapabilityCalcolaToFiguresShown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
