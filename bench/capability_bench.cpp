// The capability study on 100000 values of a skewed process (a Johnson SU
// law): the whole study as "Calcola" runs it, and its two heavy parts, the
// Anderson–Darling test of the values and the search over 101 Johnson fits;
// and "Calcola" of the window's model on a 100000-value file, from reading
// the fields to the figures and the chart written.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <random>
#include <vector>

#include "app/capability_controller.h"
#include "bench_data.h"
#include "capability/johnson_search.h"
#include "capability/study.h"
#include "press.h"

namespace {

std::vector<double> skewedValues(int n) {
    const orva::JohnsonParams law{orva::JohnsonFamily::SU, 25.4, 0.01, -1.0, 1.5};
    std::mt19937_64 g(11);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double u = (static_cast<double>(g() >> 11) + 0.5) / 9007199254740992.0;
        v.push_back(orva::johnsonX(law, boost::math::quantile(boost::math::normal(), u)));
    }
    return v;
}

void BM_CapabilityStudy(benchmark::State& state) {
    orva::CapabilityInput in;
    in.values = skewedValues(static_cast<int>(state.range(0)));
    in.limits = {25.37, 25.43, 25.4};
    for (auto _ : state) benchmark::DoNotOptimize(orva::runCapabilityStudy(in));
}
BENCHMARK(BM_CapabilityStudy)->Arg(150)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AndersonDarling100000(benchmark::State& state) {
    std::vector<double> v = skewedValues(100000);
    std::sort(v.begin(), v.end());
    for (auto _ : state) benchmark::DoNotOptimize(orva::andersonDarling(v));
}
BENCHMARK(BM_AndersonDarling100000)->Unit(benchmark::kMicrosecond);

void BM_JohnsonSearch100000(benchmark::State& state) {
    std::vector<double> v = skewedValues(100000);
    std::sort(v.begin(), v.end());
    for (auto _ : state) benchmark::DoNotOptimize(orva::searchJohnson(v));
}
BENCHMARK(BM_JohnsonSearch100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalcolaCapacita100000(benchmark::State& state) {
    using namespace orva::capacita;
    orva::OrvaApp app;
    app.Open_Click(orva::bench::writeMeasurements("orva-bench-capability-100000.txt", 100000, 5));
    app.analysis<orva::CapabilityController>()->open();
    app.forms().setText(field(kInput, kLsl), "25.37");
    app.forms().setText(field(kInput, kUsl), "25.43");
    app.forms().setText(field(kInput, kTarget), "25.4");
    orva::bench::pressEachIteration(state, app, kCalcola, field(kIndexArray, kCpk));
    if (!app.analysis<orva::CapabilityController>()->study()) state.SkipWithError(app.forms().text(kOutcomeField).c_str());
}
BENCHMARK(BM_CalcolaCapacita100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
