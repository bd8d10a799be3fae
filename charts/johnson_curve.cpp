#include "charts/johnson_curve.h"

#include <vector>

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
    // The second walk draws the points of the first: their densities, which
    // depend on X and on fields the walk does not change, are kept.
    std::vector<double> punti;
    double totale = 0;
    for (s.X = griglia.da; s.X <= griglia.a; s.X = nextX(s.X, s.Passo)) {
        densita(s);
        punti.push_back(s.Y);
        totale = f64(totale + static_cast<double>(s.ScalaX) * s.Y * s.Passo);
    }

    chart.Punto(chartX(s, inizio), f32(chart.AltezzaGrafici() - 1000.0));
    std::size_t i = 0;
    for (s.X = griglia.da; s.X <= griglia.a; s.X = nextX(s.X, s.Passo)) {
        s.Y = punti[i++];
        const double base = chart.AltezzaGrafici() - 1000.0;
        const float y = f32(base - divide(static_cast<double>(s.AreaIstogramma) * s.Y, totale));
        chart.LineaA(chartX(s, s.X), y, kBlue);
    }
    return totale;
}

}  // namespace orva
