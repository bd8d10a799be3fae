#include "charts/value_axis.h"

#include <algorithm>
#include <cmath>

#include "capability/figure_text.h"

namespace orva {

void drawValueAxis(ChartSurface& chart, double lo, double hi, float base, const std::function<float(double)>& x) {
    const double step = niceStep(hi - lo, 7);
    const int decimals = stepDecimals(step);
    for (double v = std::ceil(lo / step) * step; v <= hi; v += step) {
        const float at = x(v);
        chart.Linea(at, base, at, base + 80);
        const std::string label = fixedText(std::abs(v) < step / 2 ? 0.0 : v, decimals);
        chart.Sposta(at - textWidth(label) / 2, base + 110);
        chart.Scrivi(label);
    }
}

}  // namespace orva
