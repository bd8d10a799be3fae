// The distribution identification: all eighteen fits, their A² and p, the
// likelihood-ratio tests and the ranking, on 1000 and 100000 values of two
// kinds: measurements to four decimals near 25.4 mm (σ 0.01, a few hundred
// distinct values, as a gauge writes them), and a skewed process drawn in full
// double precision (a log-normal with threshold: every value distinct, the
// costliest case); and the probability plot of one fit with its bands.
#include <benchmark/benchmark.h>

#include <boost/math/distributions/lognormal.hpp>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "capability/sort.h"
#include "core/data_file.h"
#include "identification/identify.h"
#include "identification/probability_plot.h"

namespace {

std::vector<double> measurements(int n) {
    std::mt19937 g(5);
    std::normal_distribution<double> d(25.4, 0.01);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(std::round(d(g) * 1e4) / 1e4);
    return v;
}

std::vector<double> skewed(int n) {
    std::mt19937_64 g(11);
    const boost::math::lognormal_distribution<> law(-4, 0.4);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double u = (static_cast<double>(g() >> 11) + 0.5) / 9007199254740992.0;
        v.push_back(25.35 + boost::math::quantile(law, u));
    }
    return v;
}

void BM_IdentifyMeasurements(benchmark::State& state) {
    const orva::IdentificationInput in{measurements(static_cast<int>(state.range(0)))};
    for (auto _ : state) benchmark::DoNotOptimize(orva::identifyDistribution(in, orva::Progress::none()));
}
BENCHMARK(BM_IdentifyMeasurements)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdentifySkewedDistinct(benchmark::State& state) {
    const orva::IdentificationInput in{skewed(static_cast<int>(state.range(0)))};
    for (auto _ : state) benchmark::DoNotOptimize(orva::identifyDistribution(in, orva::Progress::none()));
}
BENCHMARK(BM_IdentifySkewedDistinct)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProbabilityPlotWeibull3(benchmark::State& state) {
    std::vector<double> v = skewed(static_cast<int>(state.range(0)));
    orva::sortValues(v);
    const orva::WeightedSample sample = orva::distinctValues(v);
    const orva::FitRow row = orva::fitRow(orva::Distribution::Weibull3, v, sample, orva::Progress::none());
    if (!row.fit) {
        state.SkipWithError("no Weibull fit");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(orva::probabilityPlot(*row.fit, v, sample));
}
BENCHMARK(BM_ProbabilityPlotWeibull3)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The data file named by ORVA_BENCH_FILE, read as File, Open reads it
// (bench/identification_vs_r.sh gives the file that R's fitdist fits too):
// all eighteen fits, and the six rows that fitdistrplus::fitdist has
// (normal, log-normal, exponential, Weibull, gamma, logistic), each with its
// A² and p.
std::vector<double> benchFile() {
    const char* path = std::getenv("ORVA_BENCH_FILE");
    return path ? orva::readDataFile(path).exact : std::vector<double>{};
}

void BM_IdentifyFile(benchmark::State& state) {
    const orva::IdentificationInput in{benchFile()};
    if (in.values.empty()) {
        state.SkipWithError("ORVA_BENCH_FILE not given");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(orva::identifyDistribution(in, orva::Progress::none()));
}
BENCHMARK(BM_IdentifyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdentifyFileFitdistSubset(benchmark::State& state) {
    std::vector<double> v = benchFile();
    if (v.empty()) {
        state.SkipWithError("ORVA_BENCH_FILE not given");
        return;
    }
    using D = orva::Distribution;
    for (auto _ : state) {
        std::vector<double> sorted = v;
        orva::sortValues(sorted);
        const orva::WeightedSample sample = orva::distinctValues(sorted);
        for (const D d : {D::Normal, D::Lognormal, D::Exponential, D::Weibull, D::Gamma, D::Logistic})
            benchmark::DoNotOptimize(orva::fitRow(d, sorted, sample, orva::Progress::none()));
    }
}
BENCHMARK(BM_IdentifyFileFitdistSubset)->Unit(benchmark::kMillisecond);

}  // namespace
