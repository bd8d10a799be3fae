// The normality panels at their largest sizes: the chi-square Start on
// 100000 values (class table, histogram, curve, 20001-point integration) and
// its integration alone, the W Start on 50 values and the D' Start on 2000
// values (sorted copy and rank-weighted sum).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/normality_controls.h"
#include "app/orva_app.h"
#include "normality/chi_square.h"
#include "press.h"

namespace {

// n values of a smooth bell-shaped sample around 1000.3 (a sum of three
// phase-shifted sines: no generator needed), loaded through File, Open.
void load(orva::OrvaApp& app, int n) {
    const auto path = std::filesystem::temp_directory_path() / ("orva-normality-bench-" + std::to_string(n) + ".txt");
    {
        std::ofstream out(path);
        char buf[32];
        for (int i = 0; i < n; ++i) {
            const double v = 1000.3 + 0.3 * (std::sin(i * 0.7) + std::sin(i * 1.3 + 1) + std::sin(i * 2.9 + 2));
            std::snprintf(buf, sizeof buf, "%.6f\n", v);
            out << buf;
        }
    }
    app.Open_Click(path.string());
    std::filesystem::remove(path);
}

void BM_Chi2Start100000(benchmark::State& state) {
    orva::OrvaApp app;
    load(app, 100000);
    app.Label2_Click(0);
    orva::bench::pressEachIteration(state, app, orva::chi2::kStart, orva::chi2::kStatistic);
}
BENCHMARK(BM_Chi2Start100000)->Unit(benchmark::kMillisecond);

// The integration of the expected class probabilities alone: 20001 points
// of the normal density over ±5 standard deviations, whatever N.
void BM_ProbabilitaClassi(benchmark::State& state) {
    orva::OrvaApp app;
    load(app, 100000);
    app.Label2_Click(0);
    app.forms().click(orva::chi2::kStart);
    for (auto _ : state) benchmark::DoNotOptimize(orva::ProbabilitaClassi(app.state()));
}
BENCHMARK(BM_ProbabilitaClassi)->Unit(benchmark::kMicrosecond);

// The W test at its largest sample, 50 values: sorted copy, coefficients of
// the table, the statistic and its limit.
void BM_WStart50(benchmark::State& state) {
    orva::OrvaApp app;
    load(app, 50);
    orva::bench::pressEachIteration(state, app, orva::wtest::kStart, orva::wtest::kStatistic);
}
BENCHMARK(BM_WStart50)->Unit(benchmark::kMicrosecond);

void BM_DPrimeStart2000(benchmark::State& state) {
    orva::OrvaApp app;
    load(app, 2000);
    orva::bench::pressEachIteration(state, app, orva::dprime::kStart, orva::dprime::kStatistic);
}
BENCHMARK(BM_DPrimeStart2000)->Unit(benchmark::kMicrosecond);

}  // namespace
