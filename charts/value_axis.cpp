#include "charts/value_axis.h"

#include <algorithm>
#include <cmath>

#include "capability/figure_text.h"

namespace orva {

namespace {

// The width of one character, in twips.
constexpr float kCharWidth = 90;

}  // namespace

float chartTextWidth(const std::string& text) {
    // UTF-8 continuation bytes do not start a character.
    const auto chars = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return static_cast<float>(chars) * kCharWidth;
}

double niceStep(double span, int ticks) {
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

void drawValueAxis(ChartSurface& chart, double lo, double hi, float base, const std::function<float(double)>& x) {
    const double step = niceStep(hi - lo, 7);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    for (double v = std::ceil(lo / step) * step; v <= hi; v += step) {
        const float at = x(v);
        chart.Linea(at, base, at, base + 80);
        const std::string label = fixedText(std::abs(v) < step / 2 ? 0.0 : v, decimals);
        chart.Sposta(at - chartTextWidth(label) / 2, base + 110);
        chart.Scrivi(label);
    }
}

}  // namespace orva
