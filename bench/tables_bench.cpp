// Opening a table of 100000 rows, as File, Open reads it on the window's
// thread: a text table (semicolons, decimal commas, three columns) and a
// workbook (.xlsx, the same cells), read into cells, then one column taken.
#include <benchmark/benchmark.h>

#include <string>

#include "sheets/archive_table.h"
#include "sheets/column.h"
#include "sheets/text_table.h"
#include "workbook/results_workbook.h"

namespace {

constexpr int kRows = 100000;

// 100000 measurements near 25.4 with four decimals, their lot and their
// number, as an Italian spreadsheet exports them.
const std::string& csv() {
    static const std::string text = [] {
        std::string t = "Pezzo;Lotto;Diametro\n";
        for (int i = 0; i < kRows; ++i) {
            const int tenThousandths = 254000 + (i * 7919) % 200 - 100;
            t += std::to_string(i + 1) + ";L" + std::to_string(i / 1000) + ";" + std::to_string(tenThousandths / 10000) +
                 "," + std::to_string(tenThousandths % 10000 + 10000).substr(1) + "\n";
        }
        return t;
    }();
    return text;
}

void BM_TextTable(benchmark::State& state) {
    for (auto _ : state) {
        const auto t = orva::sheets::readTextTable(csv(), orva::sheets::TextTableName::Csv);
        benchmark::DoNotOptimize(orva::sheets::takeColumn(t.table, {2}).values.data());
    }
}
BENCHMARK(BM_TextTable)->Unit(benchmark::kMillisecond);

// The same values in a workbook, written once by the results workbook's writer.
const std::string& xlsx() {
    static const std::string bytes = [] {
        const auto t = orva::sheets::readTextTable(csv(), orva::sheets::TextTableName::Csv);
        orva::ResultsWorkbook book{"Dati", "Risultati", "Diametro", orva::sheets::takeColumn(t.table, {2}).values, {}, {}};
        const std::string path = "/tmp/orva-bench-table.xlsx";
        orva::writeResultsWorkbook(path, book);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::string b;
        char buf[65536];
        for (std::size_t n; f && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) b.append(buf, n);
        if (f) std::fclose(f);
        return b;
    }();
    return bytes;
}

void BM_Workbook(benchmark::State& state) {
    for (auto _ : state) {
        const auto s = orva::sheets::readXlsx(xlsx(), "Dati");
        benchmark::DoNotOptimize(orva::sheets::takeColumn(s.table, {0}).values.data());
    }
}
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond);

}  // namespace
