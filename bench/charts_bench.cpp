// The charts on 100000 values, drawn on the recording surface: the histogram
// with its normal curve, and View, "Istogram+Normal Distr." (class table,
// histogram, curve).
#include <benchmark/benchmark.h>

#include "app/orva_app.h"
#include "bench_data.h"
#include "charts/histogram.h"
#include "core/frequency.h"

namespace {

void loadMeasurements(orva::OrvaApp& app) {
    static const std::string path = orva::bench::writeMeasurements("orva-charts-bench-100000.txt", 100000, 4);
    app.Open_Click(path);
}

void BM_IstogrammaDistrNorm(benchmark::State& state) {
    orva::OrvaApp app;
    loadMeasurements(app);
    orva::AnalysisState& s = app.state();
    orva::Frequenze(s);
    s.MargineClassi = 4;
    for (auto _ : state) {
        orva::Istogramma(s, app.chart());
        orva::DistrNorm(s, app.chart());
        benchmark::DoNotOptimize(app.chartSurface().commands().size());
    }
}
BENCHMARK(BM_IstogrammaDistrNorm)->Unit(benchmark::kMicrosecond);

void BM_IstogramMenu100000(benchmark::State& state) {
    orva::OrvaApp app;
    loadMeasurements(app);
    for (auto _ : state) {
        if (!app.event("", [&] { app.Istogram_Click(); })) state.SkipWithError(app.lastMessage().c_str());
        benchmark::DoNotOptimize(app.chartSurface().commands().size());
    }
}
BENCHMARK(BM_IstogramMenu100000)->Unit(benchmark::kMicrosecond);

}  // namespace
