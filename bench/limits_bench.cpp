// The confidence-limit panel's buttons: Command6 (quantiles, the four walks
// over the shifted normal curves, the two shares) and Command7 on a fitted SB
// density (a 5001-point total and the walks over it), each of their parts,
// and the chart of the limits.
#include <benchmark/benchmark.h>

#include <string>

#include "app/limits_controls.h"
#include "app/orva_app.h"
#include "bench_data.h"
#include "limits/confidence.h"
#include "limits/normal_population.h"
#include "limits/sb_population.h"
#include "press.h"

namespace {

// n measurements near `mean`, and the specification limits typed in the
// panel (empty: left at 0).
struct Panel {
    int n;
    double mean, sd;
    const char *lsl, *usl;
};

void openPanel(orva::OrvaApp& app, const Panel& p) {
    const std::string file = orva::bench::writeMeasurements(
        "orva-limits-bench-" + std::to_string(p.n) + "-" + std::to_string(p.mean) + ".txt", p.n, 7, p.mean, p.sd);
    app.Open_Click(file);
    app.Label2_Click(5);
    app.forms().setText(orva::limits::kLsl, p.lsl);
    app.forms().setText(orva::limits::kUsl, p.usl);
}

void BM_Command6(benchmark::State& state, const Panel& p) {
    orva::OrvaApp app;
    openPanel(app, p);
    orva::bench::pressEachIteration(state, app, orva::limits::kNormal, orva::limits::kOutcome);
}
// 150 values (the normal quantile) with limits at about ±3 deviations.
BENCHMARK_CAPTURE(BM_Command6, normal_quantile, Panel{150, 25.4, 0.01, "25.37", "25.43"})
    ->Unit(benchmark::kMicrosecond);
// 20 values: Student's t and chi-square quantiles.
BENCHMARK_CAPTURE(BM_Command6, t_and_chi2_quantiles, Panel{20, 25.4, 0.01, "25.37", "25.43"})
    ->Unit(benchmark::kMicrosecond);
// Data near 100000 with the specification limits left at 0: the share above
// the upper limit would start 200000 deviations below the data; it starts
// where the density stops being exactly 0, 38.6 deviations below.
BENCHMARK_CAPTURE(BM_Command6, limits_at_0_near_100000, Panel{150, 100000, 0.5, "", ""})
    ->Unit(benchmark::kMicrosecond);

// 100000 values: the panel's work does not grow with N.
BENCHMARK_CAPTURE(BM_Command6, n100000, Panel{100000, 25.4, 0.01, "25.37", "25.43"})
    ->Unit(benchmark::kMicrosecond);

// An SB fit as the fit leaves it in the state.
void fittedSB(orva::AnalysisState& s) {
    s.JohnsonScelta = "SB";
    s.Eps = 25.36;
    s.Lam = 0.08;
    s.Eta = 1.6;
    s.Gam = 0.1;
    s.UltimoFit = orva::FitJohnson{"SB", s.Eps, s.Lam, s.Gam, s.Eta};
}

const orva::JohnsonParams kFittedSB{orva::JohnsonFamily::SB, 25.36, 0.08, 0.1, 1.6};

void BM_Command7SB(benchmark::State& state) {
    orva::OrvaApp app;
    openPanel(app, {150, 25.4, 0.01, "25.37", "25.43"});
    fittedSB(app.state());
    orva::bench::pressEachIteration(state, app, orva::limits::kJohnson, orva::limits::kOutcome);
}
BENCHMARK(BM_Command7SB)->Unit(benchmark::kMicrosecond);

// The parts of the two buttons: CalcLimDiConf (Student's t and chi-square
// quantiles for N <= 30, the normal quantile above), the walks of the normal
// population limits, the sums of the shares outside the specification limits
// (the limits given, or left at 0 for data near 25.4), the walks of the SB
// population limits.
void BM_CalcLimDiConf(benchmark::State& state) {
    orva::OrvaApp app;
    openPanel(app, {static_cast<int>(state.range(0)), 25.4, 0.01, "25.37", "25.43"});
    for (auto _ : state) {
        orva::LimitiMediaDevStd(app.state(), 95);
        benchmark::DoNotOptimize(app.state().DevStdMax);
    }
}
BENCHMARK(BM_CalcLimDiConf)->Arg(20)->Arg(150)->Unit(benchmark::kMicrosecond);

// The panel after Command6, its state ready for the parts to run again.
void afterCommand6(orva::OrvaApp& app, const Panel& p) {
    openPanel(app, p);
    app.forms().click(orva::limits::kNormal);
}

void BM_LimitiPopolazioneNormale(benchmark::State& state) {
    orva::OrvaApp app;
    afterCommand6(app, {150, 25.4, 0.01, "25.37", "25.43"});
    for (auto _ : state) {
        orva::LimitiPopolazioneNormale(app.state(), 95);
        benchmark::DoNotOptimize(app.state().LimConfSupUnil);
    }
}
BENCHMARK(BM_LimitiPopolazioneNormale)->Unit(benchmark::kMicrosecond);

void BM_QuoteFuoriSpecifica(benchmark::State& state, const Panel& p) {
    orva::OrvaApp app;
    afterCommand6(app, p);
    for (auto _ : state) benchmark::DoNotOptimize(orva::QuoteFuoriSpecifica(app.state()));
}
BENCHMARK_CAPTURE(BM_QuoteFuoriSpecifica, limits_at_3_deviations, Panel{150, 25.4, 0.01, "25.37", "25.43"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuoteFuoriSpecifica, limits_left_at_0, Panel{150, 25.4, 0.01, "", ""})
    ->Unit(benchmark::kMicrosecond);

void BM_LimitiPopolazioneSB(benchmark::State& state) {
    orva::OrvaApp app;
    afterCommand6(app, {150, 25.4, 0.01, "25.37", "25.43"});
    fittedSB(app.state());
    for (auto _ : state) {
        orva::LimitiPopolazioneSB(app.state(), kFittedSB, 95);
        benchmark::DoNotOptimize(app.state().LimConfSupUnil);
    }
}
BENCHMARK(BM_LimitiPopolazioneSB)->Unit(benchmark::kMicrosecond);

// The chart of the limits on 100000 values ("Grafica le distribuzioni"
// ticked, then the margin moved): a class table, the histogram and three
// normal curves.
void BM_LimitsChart100000(benchmark::State& state) {
    orva::OrvaApp app;
    afterCommand6(app, {100000, 25.4, 0.01, "25.37", "25.43"});
    app.forms().setValue(orva::limits::kChart, 1);
    int margin = 4;
    for (auto _ : state) {
        margin = margin == 4 ? 5 : 4;
        if (!app.event("", [&] { app.forms().setValue(orva::limits::kMargin, margin); }))
            state.SkipWithError(app.lastMessage().c_str());
        benchmark::DoNotOptimize(app.chartSurface().commands().size());
    }
}
BENCHMARK(BM_LimitsChart100000)->Unit(benchmark::kMicrosecond);

}  // namespace
