// The window's thread during a load of 100000 values: File, Open of a text
// table of three columns (through "Scegli la colonna", built and painted), of
// a workbook of one column, of a plain file, and Ctrl+V of a copied column.
// The reading runs on a worker; what stays on the window's thread is the
// handler that starts it (BM_LoadStarted) and those that go on once a worker
// has ended (BM_LoadFinished: every event pending then, delivered at once;
// for a table, the column dialog, then, after its column is taken on a
// worker, the data set loaded): the longest of them, its wall time, with its
// CPU time on the window's thread beside it (cpu_ms, which the machine's
// load does not inflate). Each must stay within a frame (16 ms).
// Twenty loads an iteration count: each iteration also reads the file on the
// worker, untimed, which takes ten times the timed part.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QThreadPool>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "../bench_data.h"
#include "ui/column_dialog.h"
#include "ui/main_window.h"
#include "workbook/results_workbook.h"

namespace {

constexpr int kRows = 100000;

enum Source { kTable, kWorkbook, kPlain, kPaste };
const char* const kSourceNames[] = {"text table, 3 columns, column dialog", "workbook, 1 column", "plain file",
                                    "Ctrl+V of a column"};

std::string writeText(const std::string& name, const std::string& text) {
    const auto p = std::filesystem::temp_directory_path() / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

struct Sources {
    QString table, workbook, plain, pasted;
};
const Sources& sources() {
    static const Sources s = [] {
        Sources out;
        out.table = QString::fromStdString(writeText("orva-bench-load.csv", orva::bench::measurementTable(kRows)));
        out.plain = QString::fromStdString(orva::bench::writeMeasurements("orva-bench-load.txt", kRows, 5));
        std::vector<double> values;
        std::string column = "Diametro\n";
        std::ifstream in(out.plain.toStdString());
        for (std::string line; std::getline(in, line);) {
            values.push_back(std::stod(line));
            column += line + "\n";
        }
        out.pasted = QString::fromStdString(column);
        const std::string xlsx = (std::filesystem::temp_directory_path() / "orva-bench-load.xlsx").string();
        orva::writeResultsWorkbook(xlsx, {"Dati", "Risultati", "Diametro", values, {}, {}});
        out.workbook = QString::fromStdString(xlsx);
        return out;
    }();
    return s;
}

// A window that takes the third column of a table through the dialog
// "Scegli la colonna", built and painted as the user would see it.
std::unique_ptr<orva::ui::MainWindow> window(benchmark::State& state) {
    auto w = std::make_unique<orva::ui::MainWindow>();
    w->setMessageSink([&state](const QString& m) { state.SkipWithError(m.toStdString().c_str()); });
    w->setColumnChooser([](const QString& path, std::shared_ptr<const orva::sheets::TableRead> table,
                           const orva::SheetReader& readSheet) {
        orva::ui::ColumnDialog dialog(path, std::move(table), readSheet);
        dialog.show();
        dialog.chooseColumn(2);
        benchmark::DoNotOptimize(dialog.grab());
        return std::optional<orva::AppHost::ColumnChoice>(dialog.choice());
    });
    w->show();
    return w;
}

void start(orva::ui::MainWindow& w, Source source) {
    const Sources& s = sources();
    switch (source) {
        case kTable: return w.openFile(s.table);
        case kWorkbook: return w.openFile(s.workbook);
        case kPlain: return w.openFile(s.plain);
        case kPaste: return w.pasteValues(s.pasted);
    }
}

void check(benchmark::State& state, orva::ui::MainWindow& w) {
    if (w.app().values().size() != kRows) state.SkipWithError("the data set does not hold 100000 values");
}

void BM_LoadStarted(benchmark::State& state) {
    const auto source = static_cast<Source>(state.range(0));
    state.SetLabel(kSourceNames[source]);
    sources();
    const auto w = window(state);
    for (auto _ : state) {
        start(*w, source);
        state.PauseTiming();
        w->waitForLoad();
        state.ResumeTiming();
    }
    check(state, *w);
}
BENCHMARK(BM_LoadStarted)->DenseRange(kTable, kPaste)->Iterations(20)->Unit(benchmark::kMillisecond);

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_LoadFinished(benchmark::State& state) {
    const auto source = static_cast<Source>(state.range(0));
    state.SetLabel(kSourceNames[source]);
    sources();
    const auto w = window(state);
    double cpuOfLongest = 0;
    for (auto _ : state) {
        start(*w, source);
        double longest = 0, cpu = 0;
        int stretches = 0;
        do {
            // The worker done: its end waits among the events.
            QThreadPool::globalInstance()->waitForDone();
            const auto wall0 = std::chrono::steady_clock::now();
            const double cpu0 = threadCpuSeconds();
            QCoreApplication::processEvents();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
            if (seconds > longest) {
                longest = seconds;
                cpu = threadCpuSeconds() - cpu0;
            }
        } while (w->loading() && ++stretches < 10);
        state.SetIterationTime(longest);
        cpuOfLongest += cpu;
    }
    state.counters["cpu_ms"] = benchmark::Counter(1e3 * cpuOfLongest / static_cast<double>(state.iterations()));
    check(state, *w);
}
BENCHMARK(BM_LoadFinished)->DenseRange(kTable, kPaste)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
