#include "charts/tolerance_chart.h"

#include <algorithm>
#include <string>
#include <vector>

#include "capability/figure_text.h"
#include "charts/chart_text.h"
#include "charts/value_axis.h"
#include "core/descriptive.h"

namespace orva {

namespace {

// Room around the plot, in twips: the method names at the left (at least
// kLeft, more for a longer name), the legend above, the value axis and the
// bars below.
constexpr float kLeft = 2000, kNameX = 150, kRight = 500, kTop = 500, kAxis = 500, kBarRow = 330, kBottom = 150;

struct Bar {
    std::string name;
    double lower, upper;
    Rgb colour;
};

}  // namespace

void drawToleranceChart(const ToleranceResult& r, std::span<const double> values, const std::string& bestFitName,
                        ChartSurface& chart) {
    chart.Pulisci();
    if (values.empty()) return;
    std::vector<Bar> bars;
    bars.push_back({"Normale", r.normal->lower, r.normal->upper, kToleranceNormalColour});
    if (r.nonparametric)
        bars.push_back({"Non parametrico", r.nonparametric->lower, r.nonparametric->upper, kToleranceNonparametricColour});
    if (r.johnson)
        bars.push_back({std::string("Johnson ") + johnsonFamilyName(r.johnsonFit->family), r.johnson->lower,
                        r.johnson->upper, kToleranceJohnsonColour});
    if (r.bestFit) bars.push_back({bestFitName, r.bestFit->lower, r.bestFit->upper, kToleranceBestFitColour});

    const auto [minIt, maxIt] = std::minmax_element(values.begin(), values.end());
    double lo = *minIt, hi = *maxIt;
    for (const Bar& b : bars) {
        lo = std::min(lo, b.lower);
        hi = std::max(hi, b.upper);
    }
    const double pad = 0.04 * (hi - lo);
    lo -= pad;
    hi += pad;

    float x0 = kLeft;
    for (const Bar& b : bars) x0 = std::max(x0, 2 * kNameX + textWidth(b.name));
    const float x1 = chart.LarghezzaGrafici() - kRight;
    const float barsTop = chart.AltezzaGrafici() - kBottom - kBarRow * static_cast<float>(bars.size());
    const float base = barsTop - kAxis;
    auto x = [&](double v) { return static_cast<float>(x0 + (v - lo) / (hi - lo) * (x1 - x0)); };

    // The histogram: as many classes as the program chooses for N values,
    // of equal widths from the smallest to the largest value.
    const int k = numClassiPerN(static_cast<long>(values.size()));
    const double width = (*maxIt - *minIt) / k;
    std::vector<long> counts(static_cast<std::size_t>(k), 0);
    for (const double v : values) {
        const int j = width > 0 ? std::min(k - 1, static_cast<int>((v - *minIt) / width)) : 0;
        ++counts[static_cast<std::size_t>(j)];
    }
    const long most = *std::max_element(counts.begin(), counts.end());
    chart.Linea(x0, base, x1, base);
    for (int j = 0; j < k; ++j) {
        const double from = *minIt + j * width;
        const float height = static_cast<float>(counts[static_cast<std::size_t>(j)]) / static_cast<float>(most) *
                             (base - kTop);
        chart.Riquadro(x(from), base, x(from + width), base - height);
    }
    drawValueAxis(chart, lo, hi, base, x);

    // One bar per method, its name at the left, its limits' values at its ends.
    float y = barsTop + kBarRow / 2;
    for (const Bar& b : bars) {
        chart.Sposta(kNameX, y - 100);
        chart.Scrivi(b.name);
        chart.setPen(40);
        chart.Sposta(x(b.lower), y);
        chart.LineaA(x(b.upper), y, b.colour);
        chart.setPen(0);
        for (const double end : {b.lower, b.upper}) {
            chart.Sposta(x(end), y - 90);
            chart.LineaA(x(end), y + 90, b.colour);
        }
        y += kBarRow;
    }

    chart.Sposta(x0, 60);
    chart.Scrivi(std::string(r.sides == ToleranceSides::Two ? "Limiti bilaterali" : "Limiti unilaterali") + ": P = " +
                 significantText(r.coveragePercent, 6) + "%, C = " + significantText(r.confidencePercent, 6) +
                 "%; istogramma di " + std::to_string(r.n) + " valori");
}

}  // namespace orva
