#include "charts/histogram.h"

#include <vector>

#include "core/numeric.h"
#include "normality/normal_density.h"

namespace orva {

// A step too small to move X (a standard deviation below about 1e-43, whose
// hundredth rounds to 0 as a 32-bit float, or one lost against a huge mean)
// would never end the walk: that is an invalid operation, not a frozen window.
double nextX(double x, float step) {
    const double next = x + step;
    if (next == x) raise(FaultKind::InvalidOperation, "passo nullo");
    return next;
}

namespace {
constexpr Rgb kBlue{0, 0, 255};

void marker(const AnalysisState& s, ChartSurface& chart, float value, float below, float above, const char* text) {
    const double h = chart.AltezzaGrafici();
    const float x = f32(static_cast<double>(s.MargineX) - (static_cast<double>(s.ValMin) - value) * s.ScalaX);
    chart.Linea(x, f32(h - below), x, f32(h - above));
    chart.Scrivi(text);
}
}  // namespace

void Istogramma(AnalysisState& s, ChartSurface& chart) {
    FaultScope scope("Istogramma");
    if (chart.host && chart.host->chartShown()) {
        chart.host->hideChart();
        chart.host->showChart();
    }
    chart.Pulisci();
    {
        const double h = chart.AltezzaGrafici();
        const double w = chart.LarghezzaGrafici();
        chart.Linea(0, f32(h - 1000), f32(w), f32(h - 1000));
    }
    const std::int16_t classWidths = i16(static_cast<double>(s.MargineClassi) + s.NumClassi);
    const float w = f32(divide(chart.LarghezzaGrafici(), classWidths));
    // ScalaX in 32-bit arithmetic, one operation at a time: the product, then
    // the quotient, each rounded to 32 bits.
    const float bars = f32(static_cast<double>(w) * s.NumClassi);
    s.ScalaX = f32(divide(bars, s.Ampiezza));
    const double halfMargin = s.MargineClassi / 2.0;
    s.MargineX = f32(w * halfMargin);
    s.AreaIstogramma = 0;
    for (int j = 1; j <= s.NumClassi; ++j) {
        const double base = chart.AltezzaGrafici() - 1000.0;
        const float h = f32(s.FreqPerc(j) / 100.0 * base);
        chart.Riquadro(f32(w * (halfMargin + j - 1)), f32(base), f32(w * (halfMargin + j)), f32(base - h));
        s.AreaIstogramma = f32(static_cast<double>(s.AreaIstogramma) + static_cast<double>(w) * h);
    }
    marker(s, chart, s.LimInfSpec, 500, 1500, "L");
    marker(s, chart, s.LimSupSpec, 500, 1500, "U");
    marker(s, chart, s.ValMedio, 800, 1200, "Xm");
}

void DistrNorm(AnalysisState& s, ChartSurface& chart) {
    FaultScope scope("DistrNorm");
    s.Passo = f32(s.DevStd * 10.0 / 1000.0);
    const double from = static_cast<double>(s.ValMedio) - 5.0 * s.DevStd;
    const double to = static_cast<double>(s.ValMedio) + 5.0 * s.DevStd;
    const DensitaNormale densita(s);
    // The second walk draws the points of the first, whose densities are kept.
    std::vector<double> punti;
    double area = 0.0;
    for (s.X = from; s.X <= to; s.X = nextX(s.X, s.Passo)) {
        s.Y = densita(s.X);
        punti.push_back(s.Y);
        area = f64(area + static_cast<double>(s.ScalaX) * s.Y * s.Passo);
    }
    const float x0 = f32(s.MargineX - (static_cast<double>(s.ValMin) - from) * s.ScalaX);
    chart.Punto(x0, f32(chart.AltezzaGrafici() - 1000.0));
    std::size_t i = 0;
    for (s.X = from; s.X <= to; s.X = nextX(s.X, s.Passo)) {
        s.Y = punti[i++];
        const double base = chart.AltezzaGrafici() - 1000.0;
        const float y = f32(base - divide(static_cast<double>(s.AreaIstogramma) * s.Y, area));
        const float x = f32(s.MargineX - (static_cast<double>(s.ValMin) - s.X) * s.ScalaX);
        chart.LineaA(x, y, kBlue);
    }
}

}  // namespace orva
