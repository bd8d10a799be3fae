#include "johnson/sl_fit.h"

#include <cmath>

#include "core/numeric.h"
#include "johnson/sb_fit.h"

namespace orva {

bool EpsSLNoto(const std::string& testo) { return !(testo.empty() || testo == " " || testo == "  "); }

ParametriSL ParametriSLDaEps(const AnalysisState& s, double eps) {
    ParametriSL p;
    p.eps = eps == 0 ? -1e-7 : eps;
    const long n = static_cast<long>(s.NumDati);
    double s1 = 0, s2 = 0;
    for (long i = 1; i <= n; ++i) {
        const double x = s.dato(i);
        if (!(f32(p.eps) < x)) p.eps = x - x * 1e-7;
        const double l = logChecked(x - p.eps);
        s1 += l;
        s2 += l * l;
    }
    const double nd = s.NumDati;
    const double sd = sqrtChecked(divide(nd * s2 - s1 * s1, f32((nd - 1) * nd)));
    const double m = s1 / nd;
    p.gam = divide(-m, sd);
    p.eta = divide(1.0, sd);
    return p;
}

ParametriSL ParametriSLDaPercentili(const PuntiPercentili& x) {
    const double basso = x.x50 - x.x5, alto = x.x95 - x.x50;
    ParametriSL p;
    p.eta = divide(kZ95, logChecked(divide(alto, basso)));
    p.gam = f64(p.eta * logChecked(divide(1 - expChecked(-divide(kZ95, p.eta)), basso)));
    p.eps = f64(x.x50 - expChecked(-divide(p.gam, p.eta)));
    return p;
}

GrigliaCurva GrigliaSL(AnalysisState& s) {
    s.Passo = f32((s.DevStd * 10.0 + s.ValMedio - s.Eps) / 1000);
    return {s.Eps + s.Passo, static_cast<double>(s.ValMedio) + 10.0 * s.DevStd};
}

}  // namespace orva
