#include "charts/johnson_curve.h"

#include "charts/histogram.h"
#include "core/numeric.h"

namespace orva {

namespace {
constexpr Rgb kBlue{0, 0, 255};

float chartX(const AnalysisState& s, double x) {
    return f32(s.MargineX - (static_cast<double>(s.ValMin) - x) * s.ScalaX);
}
}  // namespace

double CurvaJohnson(AnalysisState& s, ChartSurface& chart, DensitaJohnson densita, double inizio,
                    const GrigliaCurva& griglia) {
    double totale = 0;
    for (s.X = griglia.da; s.X <= griglia.a; s.X = nextX(s.X, s.Passo)) {
        densita(s);
        totale = f64(totale + static_cast<double>(s.ScalaX) * s.Y * s.Passo);
    }

    chart.Punto(chartX(s, inizio), f32(chart.AltezzaGrafici() - 1000.0));
    for (s.X = griglia.da; s.X <= griglia.a; s.X = nextX(s.X, s.Passo)) {
        densita(s);
        const double base = chart.AltezzaGrafici() - 1000.0;
        const float y = f32(base - divide(static_cast<double>(s.AreaIstogramma) * s.Y, totale));
        chart.LineaA(chartX(s, s.X), y, kBlue);
    }
    return totale;
}

}  // namespace orva
