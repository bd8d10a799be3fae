// The window "Carte di controllo" and the capability window's sixpack on
// 100000 values, from a click to the chart painted: "Calcola" of the control
// charts (I–MR with every test on, X̄–R of subgroups of 5), and the sixpack's
// tab chosen or resized (the page recorded again at its size and painted).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>

#include "app/capability_controller.h"
#include "app/control_controller.h"
#include "app/subgroup_fields.h"
#include "../bench_data.h"
#include "ui/capability_window.h"
#include "ui/control_window.h"
#include "ui/main_window.h"

namespace {

const QString& data100000() {
    static const QString path =
        QString::fromStdString(orva::bench::writeMeasurements("orva-bench-control-100000.txt", 100000, 13));
    return path;
}

void BM_ControlCalcolaToPainted(benchmark::State& state) {
    using namespace orva::controllo;
    orva::ui::MainWindow w;
    w.setMessageSink([&](const QString& m) { state.SkipWithError(m.toStdString().c_str()); });
    w.show();
    w.openFile(data100000());
    w.menuAction(QStringLiteral("Carte di controllo…"))->trigger();
    auto* win = qobject_cast<orva::ui::ControlWindow*>(w.windowOf(kWindow));
    win->resize(1200, 800);
    orva::Forms& f = w.app().forms();
    f.setText(orva::subgroupField(kWindow, orva::kSubgroupSize), std::to_string(state.range(0)));
    f.setText(field(kInput, kTests), state.range(0) == 1 ? "1,2,3,4,5,6,7,8" : "1,2,5,6");
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(win, &orva::ui::ControlWindow::resultShown, &loop, &QEventLoop::quit);
        win->calcola();
        if (win->busy()) loop.exec();
        win->chart()->repaint();
    }
    if (!w.app().analysis<orva::ControlController>()->result()) state.SkipWithError("no chart shown");
}
BENCHMARK(BM_ControlCalcolaToPainted)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The capability window after "Calcola" on subgroups of 5, its sixpack page
// shown: the tab chosen again, or the window resized.
void BM_SixpackToPainted(benchmark::State& state) {
    using namespace orva::capacita;
    orva::ui::MainWindow w;
    w.setMessageSink([&](const QString& m) { state.SkipWithError(m.toStdString().c_str()); });
    w.show();
    w.openFile(data100000());
    w.menuAction(QStringLiteral("Capacità di processo…"))->trigger();
    auto* win = qobject_cast<orva::ui::CapabilityWindow*>(w.windowOf(kWindow));
    win->resize(1300, 840);
    orva::Forms& f = w.app().forms();
    f.setText(field(kInput, kLsl), "25.37");
    f.setText(field(kInput, kUsl), "25.43");
    f.setText(orva::subgroupField(kWindow, orva::kSubgroupSize), "5");
    QEventLoop loop;
    QObject::connect(win, &orva::ui::CapabilityWindow::resultShown, &loop, &QEventLoop::quit);
    win->calcola();
    loop.exec();
    auto* tabs = win->findChild<QTabWidget*>(QStringLiteral("Form9.Pagine"));
    auto* sixpack = win->findChild<orva::ui::ResultChart*>(QStringLiteral("Form9.sixpack"));
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    const bool resize = state.range(0) == 1;
    int step = 0;
    for (auto _ : state) {
        if (resize) {
            win->resize(1300 + (++step % 2) * 40, 840);  // the page recorded again at its new size
        } else {
            tabs->setCurrentIndex(0);
            tabs->setCurrentIndex(1);
        }
        QApplication::processEvents();
        sixpack->repaint();
    }
    if (!w.app().analysis<orva::CapabilityController>()->study()) state.SkipWithError("no study shown");
}
BENCHMARK(BM_SixpackToPainted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
