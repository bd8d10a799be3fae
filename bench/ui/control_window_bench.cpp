// The window "Carte di controllo" and the capability window's sixpack on
// 100000 values, from a click to the chart painted: "Calcola" of the control
// charts (I–MR with every test on, X̄–R of subgroups of 5), and the sixpack's
// tab chosen or resized (the page recorded again at its size and painted),
// or "Calcola" with the sixpack's tab shown (the capability study and the
// sixpack's figures on the worker, then the page recorded and painted).
// Each iteration ends at the chart's first paint after the click; the
// counter "paints" says how many paints of the chart an iteration held. The
// CPU column is the whole process's (the worker's threads included), which a
// machine loaded by other work does not inflate as it does the wall time.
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

// Whether a widget has been painted since the watch was last reset: an
// iteration ends at the chart's first paint after the click, and paints it
// itself only when the events did not.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    void reset() { painted_ = false; }
    void untilPainted() {
        if (!painted_) widget_->repaint();
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted_ = true;
            ++paints;
        }
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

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
    PaintWatch watch(win->chart());
    for (auto _ : state) {
        watch.reset();
        QEventLoop loop;
        QObject::connect(win, &orva::ui::ControlWindow::resultShown, &loop, &QEventLoop::quit);
        win->calcola();
        if (win->busy()) loop.exec();
        watch.untilPainted();
    }
    state.counters["paints"] = benchmark::Counter(watch.paints, benchmark::Counter::kAvgIterations);
    if (!w.app().analysis<orva::ControlController>()->result()) state.SkipWithError("no chart shown");
}
BENCHMARK(BM_ControlCalcolaToPainted)
    ->Arg(1)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The capability window after "Calcola" on subgroups of 5, its sixpack page
// shown: the tab chosen again (0), the window resized (1), or "Calcola"
// clicked again (2).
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
    const int mode = static_cast<int>(state.range(0));
    int step = 0;
    PaintWatch watch(sixpack);
    for (auto _ : state) {
        watch.reset();
        if (mode == 2) {
            QEventLoop again;
            QObject::connect(win, &orva::ui::CapabilityWindow::resultShown, &again, &QEventLoop::quit);
            win->calcola();
            if (win->busy()) again.exec();
        } else if (mode == 1) {
            win->resize(1300 + (++step % 2) * 40, 840);  // the page recorded again at its new size
        } else {
            tabs->setCurrentIndex(0);
            tabs->setCurrentIndex(1);
        }
        QApplication::processEvents();
        watch.untilPainted();
    }
    state.counters["paints"] = benchmark::Counter(watch.paints, benchmark::Counter::kAvgIterations);
    if (!w.app().analysis<orva::CapabilityController>()->study()) state.SkipWithError("no study shown");
}
BENCHMARK(BM_SixpackToPainted)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
