// The skewness and kurtosis Start, the Johnson family selection and the three
// Johnson fits on 100000 values. The SB and SL fits run Frequenze twice (for
// the percentile search and for the histogram), the SU fit once: compare with
// BM_Frequenze.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <random>
#include <utility>

#include "app/johnson_controls.h"
#include "app/orva_app.h"
#include "app/skewness_controls.h"
#include "bench_data.h"

namespace {

void loadMeasurements(orva::OrvaApp& app) {
    static const std::string path = orva::bench::writeMeasurements("orva-shape-bench-100000.txt", 100000, 3);
    app.Open_Click(path);
}

void pressRepeatedly(benchmark::State& state, orva::OrvaApp& app, const std::string& button) {
    for (auto _ : state) {
        if (!app.event(orva::OrvaApp::contextOf(button), [&] { app.forms().click(button); }))
            state.SkipWithError(app.lastMessage().c_str());
        benchmark::DoNotOptimize(app.state().Beta2);
    }
}

void BM_SkewnessStart100000(benchmark::State& state) {
    orva::OrvaApp app;
    loadMeasurements(app);
    app.Label2_Click(3);
    pressRepeatedly(state, app, orva::skewness::kStart);
}
BENCHMARK(BM_SkewnessStart100000)->Unit(benchmark::kMicrosecond);

void BM_JohnsonStart100000(benchmark::State& state) {
    orva::OrvaApp app;
    loadMeasurements(app);
    app.forms().click(orva::skewness::kStart);
    app.Label2_Click(4);
    pressRepeatedly(state, app, orva::johnson::kStart);
}
BENCHMARK(BM_JohnsonStart100000)->Unit(benchmark::kMicrosecond);

// One fit's click, with its fields typed once. The data are measurements near
// 25.4 with standard deviation 0.01, so that the given end points and shape
// parameters fit them.
void fit(benchmark::State& state, const char* label, std::initializer_list<std::pair<const char*, const char*>> typed) {
    orva::OrvaApp app;
    loadMeasurements(app);
    app.Label2_Click(4);
    for (const auto& [field, text] : typed) app.forms().setText(field, text);
    pressRepeatedly(state, app, label);
}

void BM_SbFit100000(benchmark::State& state) {
    fit(state, orva::sb::kFit, {{orva::sb::kEps, "25.3"}, {orva::sb::kLam, "0.2"}});
}
BENCHMARK(BM_SbFit100000)->Unit(benchmark::kMicrosecond);

void BM_SuFit100000(benchmark::State& state) {
    fit(state, orva::su::kFit, {{orva::su::kGam, "0"}, {orva::su::kEta, "2"}});
}
BENCHMARK(BM_SuFit100000)->Unit(benchmark::kMicrosecond);

// "Calcola γ e η": the SU parameters solved from √β1 and β2 of 100000
// heavy-tailed values, x = 5 + z(1 + 0.1 z²) at the normal quantiles.
void BM_SuSolver100000(benchmark::State& state) {
    orva::OrvaApp app;
    static const std::string path =
        orva::bench::writeDrawn("orva-shape-bench-su-100000.txt", 100000, 8, [d = std::normal_distribution<double>()](
                                                                               std::mt19937& rng) mutable {
            const double z = d(rng);
            return 5 + z * (1 + 0.1 * z * z);
        });
    app.Open_Click(path);
    app.forms().click(orva::skewness::kStart);
    app.Label2_Click(4);
    app.forms().click(orva::johnson::kStart);
    if (app.state().JohnsonScelta != "SU") state.SkipWithError("the data are not of the SU family");
    pressRepeatedly(state, app, orva::su::kSolve);
}
BENCHMARK(BM_SuSolver100000)->Unit(benchmark::kMicrosecond);

// ε given: ln(x − ε) over all 100000 values.
void BM_SlFitKnownEps100000(benchmark::State& state) { fit(state, orva::sl::kFit, {{orva::sl::kEps, "25.3"}}); }
BENCHMARK(BM_SlFitKnownEps100000)->Unit(benchmark::kMicrosecond);

// ε from the percentiles of the grouped data, which must be skewed to the
// right: 100000 log-normal values.
void BM_SlFitPercentiles100000(benchmark::State& state) {
    orva::OrvaApp app;
    static const std::string path = orva::bench::writeDrawn(
        "orva-shape-bench-lognormal-100000.txt", 100000, 6,
        [d = std::lognormal_distribution<double>(0.0, 0.4)](std::mt19937& rng) mutable { return 10 + d(rng); });
    app.Open_Click(path);
    app.Label2_Click(4);
    for (auto _ : state) {
        // The click shows ε, which the next click would take as known.
        app.forms().setText(orva::sl::kEps, "");
        if (!app.event(orva::OrvaApp::contextOf(orva::sl::kFit), [&] { app.forms().click(orva::sl::kFit); }))
            state.SkipWithError(app.lastMessage().c_str());
        benchmark::DoNotOptimize(app.state().Eps);
    }
}
BENCHMARK(BM_SlFitPercentiles100000)->Unit(benchmark::kMicrosecond);

}  // namespace
