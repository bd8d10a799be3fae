// Drawing each page of the reference windows from scratch, its tables
// computed afresh (chi-square points, the SU solver for every cell of an SU
// page): the cost of the first time a page is shown, after which it is kept.
#include <benchmark/benchmark.h>

#include "charts/reference_pages.h"

namespace {

// The drawing areas of the windows, in twips (the catalogue's sizes; Form8's
// pages leave its column of buttons free).
struct Area {
    float width, height;
};

template <class Draw>
void drawPage(benchmark::State& state, Area a, Draw draw) {
    for (auto _ : state) {
        orva::ChartSurface s;
        draw(s, a.width, a.height);
        benchmark::DoNotOptimize(s.commands().data());
    }
}

void BM_PageClassi(benchmark::State& st) { drawPage(st, {6090, 4605}, orva::DisegnaPaginaClassi); }
void BM_PageChi2(benchmark::State& st) { drawPage(st, {9825, 7800}, orva::DisegnaPaginaChi2); }
void BM_PageDPrimo(benchmark::State& st) { drawPage(st, {18300, 13785}, orva::DisegnaPaginaDPrimo); }
void BM_PageFamiglie(benchmark::State& st) { drawPage(st, {8220, 12525}, orva::DisegnaPaginaFamiglie); }
void BM_PageGamma(benchmark::State& st) { drawPage(st, {7890, 13125}, orva::DisegnaPaginaGamma); }
void BM_PageSU(benchmark::State& st) {
    const int number = static_cast<int>(st.range(0));
    drawPage(st, {9900, 12780}, [number](orva::ChartSurface& s, float w, float h) { orva::DisegnaPaginaSU(s, number, w, h); });
}

BENCHMARK(BM_PageClassi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageChi2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDPrimo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageFamiglie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageGamma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSU)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace
