// Subgroups and control on 100000 values near 25.4 (σ 0.01): σ within by
// each method, the control chart pairs with their run tests, the capability
// without a distribution on the sorted values, and the first computation of
// d2 and d3 for a subgroup size (quadrature, then kept).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "capability/nonparametric.h"
#include "capability/sort.h"
#include "control/constants.h"
#include "control/control_chart.h"
#include "control/subgroups.h"

namespace {

std::vector<double> measurements(int n) {
    std::mt19937_64 g(17);
    std::normal_distribution<double> d(25.4, 0.01);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v) x = d(g);
    return v;
}

void BM_WithinSigma(benchmark::State& state, orva::Subgrouping g) {
    const std::vector<double> v = measurements(100000);
    for (auto _ : state) benchmark::DoNotOptimize(orva::estimateWithinSigma(v, g));
}
BENCHMARK_CAPTURE(BM_WithinSigma, rbar_5, orva::Subgrouping{5, orva::SigmaMethod::AverageRange, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WithinSigma, sbar_5, orva::Subgrouping{5, orva::SigmaMethod::AverageStdDev, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WithinSigma, pooled_5, orva::Subgrouping{5, orva::SigmaMethod::PooledStdDev, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WithinSigma, mr, orva::Subgrouping{1, orva::SigmaMethod::AverageMovingRange, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WithinSigma, mrmedian, orva::Subgrouping{1, orva::SigmaMethod::MedianMovingRange, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WithinSigma, mssd, orva::Subgrouping{1, orva::SigmaMethod::SuccessiveDifferences, true})
    ->Unit(benchmark::kMicrosecond);

void BM_ControlChart(benchmark::State& state, orva::Subgrouping g) {
    orva::ControlChartInput in;
    in.values = measurements(100000);
    in.grouping = g;
    in.tests = orva::RunTests::all();
    for (auto _ : state) benchmark::DoNotOptimize(orva::runControlChart(in));
}
BENCHMARK_CAPTURE(BM_ControlChart, xbar_r_5, orva::Subgrouping{5, orva::SigmaMethod::AverageRange, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ControlChart, xbar_s_10, orva::Subgrouping{10, orva::SigmaMethod::AverageStdDev, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ControlChart, i_mr, orva::Subgrouping{1, orva::SigmaMethod::AverageMovingRange, true})
    ->Unit(benchmark::kMicrosecond);

void BM_NonparametricCapability(benchmark::State& state) {
    std::vector<double> v = measurements(100000);
    orva::sortValues(v);
    const orva::CapabilityLimits limits{25.37, 25.43, std::nullopt};
    for (auto _ : state) benchmark::DoNotOptimize(orva::nonparametricCapability(v, limits));
}
BENCHMARK(BM_NonparametricCapability)->Unit(benchmark::kMicrosecond);

// Each iteration a subgroup size not met before (over every repetition): the
// cost of its first use.
void BM_RangeConstantsFirstUse(benchmark::State& state) {
    static long n = 26;
    for (auto _ : state) benchmark::DoNotOptimize(orva::d3(n++));
}
BENCHMARK(BM_RangeConstantsFirstUse)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
