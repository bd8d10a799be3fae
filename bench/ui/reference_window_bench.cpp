// Painting each reference page from its record into an image at 96 dpi, as
// a page view does once when it is first shown (afterwards it shows the
// painted pixmap), on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include "app/reference_controls.h"
#include "ui/main_window.h"
#include "ui/reference_window.h"

namespace {

void BM_PaintReferencePage(benchmark::State& state) {
    using namespace orva::windows;
    static const char* const forms[] = {kClassTable, kChi2Table, kDPrimeTable, kPlane, kGammaTable, kSuTables};
    const int index = static_cast<int>(state.range(0));
    const char* form = forms[index < 5 ? index : 5];
    const int number = index < 5 ? 1 : index - 4;
    orva::ui::MainWindow w;
    w.app().forms().touchWindow(form);
    auto* window = qobject_cast<orva::ui::ReferenceWindow*>(w.windowOf(form));
    orva::ui::PageView* view = window->page(number);
    view->image();  // the page itself is drawn once, before timing
    for (auto _ : state) benchmark::DoNotOptimize(view->image());
    state.SetLabel(std::string(form) + " page " + std::to_string(number));
}
BENCHMARK(BM_PaintReferencePage)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

}  // namespace
