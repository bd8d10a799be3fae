// The table of a result's rows shown on the window's thread: the rows of a
// summary of 10000 characteristics (17 cells each) handed to the table view
// when the result is shown, sorted by a column of numbers, its columns
// sized to their content, and painted; a click on another column's header
// sorting them again; a text typed into the filter (the first filter of a
// result makes each row's searchable text); on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>
#include <random>

#include "ui/main_window.h"
#include "ui/result_window.h"

namespace {

// Rows like a summary's: a name, a status, numbers, a few cells without one.
std::shared_ptr<const orva::ResultRows> summaryLikeRows(int n) {
    auto rows = std::make_shared<orva::ResultRows>();
    for (int k = 0; k < 17; ++k) rows->columns.push_back("colonna " + std::to_string(k));
    std::mt19937 rng(1);
    std::normal_distribution<double> ppk(1.2, 0.3);
    for (int i = 0; i < n; ++i) {
        std::vector<orva::RowCell> cells;
        cells.push_back({"c" + std::to_string(100000 + i), std::nullopt});
        cells.push_back({"da migliorare", std::nullopt, orva::RowCell::Tone::Warning});
        for (int k = 2; k < 16; ++k) {
            const double v = ppk(rng);
            if (i % 97 == 0) cells.push_back({"—", std::nullopt});
            else cells.push_back({std::to_string(v).substr(0, 5), v});
        }
        cells.push_back({"", std::nullopt});
        rows->rows.push_back(std::move(cells));
    }
    return rows;
}

// A window of rows bound to an analysis of the loaded data, so that
// dataChanged() refills its table as the end of every job does (the rows
// handed to the model again, the columns sized); it has no result to compute
// again.
class RowsWindow final : public orva::ui::ResultWindow {
public:
    RowsWindow(orva::ui::MainWindow& host, std::shared_ptr<const orva::ResultRows> rows)
        : ResultWindow(host, *host.app().analysis("capability")) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(rowsView([rows] { return rows; }, 2), 1);
        layout->addWidget(rowsFilter());
        resize(1200, 780);
    }
    void refill() { dataChanged(); }
};

void BM_RowsShownAndPainted(benchmark::State& state) {
    orva::ui::MainWindow w;
    RowsWindow win(w, summaryLikeRows(static_cast<int>(state.range(0))));
    win.show();
    for (auto _ : state) {
        win.refill();
        win.rowsTable()->viewport()->repaint();
    }
}
BENCHMARK(BM_RowsShownAndPainted)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RowsSortedByAnotherColumn(benchmark::State& state) {
    orva::ui::MainWindow w;
    RowsWindow win(w, summaryLikeRows(static_cast<int>(state.range(0))));
    win.show();
    int column = 3;
    for (auto _ : state) {
        win.rowsTable()->sortByColumn(column, Qt::AscendingOrder);
        win.rowsTable()->viewport()->repaint();
        column = column == 3 ? 4 : 3;
    }
}
BENCHMARK(BM_RowsSortedByAnotherColumn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RowsFiltered(benchmark::State& state) {
    orva::ui::MainWindow w;
    RowsWindow win(w, summaryLikeRows(static_cast<int>(state.range(0))));
    win.show();
    auto* filter = win.findChild<QLineEdit*>();
    for (auto _ : state) {
        state.PauseTiming();
        win.refill();  // new rows: their searchable texts are made again
        state.ResumeTiming();
        filter->setText(QStringLiteral("c1012"));
        win.rowsTable()->viewport()->repaint();
        filter->setText(QStringLiteral("c10123"));
        win.rowsTable()->viewport()->repaint();
        filter->clear();
    }
}
BENCHMARK(BM_RowsFiltered)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
