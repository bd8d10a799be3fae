#include "limits/normal_population.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "core/numeric.h"
#include "limits/grid.h"

namespace orva {

namespace {

// exp(t) is exactly 0 in 64 bits for t below about −745.13 (the least
// subnormal double is e^−744.44; anything below half of it rounds to 0), so φ
// is exactly 0 from √(2·746) ≈ 38.6 standard deviations off its mean on.
constexpr double kEsponenteNullo = 746.0;

float passoLimiti(const AnalysisState& s) { return f32(divide(s.DevStdMax, s.NumPassi)); }

}  // namespace

DensitaLimiti::DensitaLimiti(const AnalysisState& s, double m)
    : m_(m),
      dueVarianze_(2.0 * s.DevStdMax * s.DevStdMax),
      normalizzazione_(s.DevStdMax * std::sqrt(2.0 * s.PiGreco)) {}

double DensitaLimiti::operator()(double x) const {
    const double d = f32(x - m_);
    return divide(expChecked(divide(-(d * d), dueVarianze_)), normalizzazione_);
}

DeviateCode DeviateDelleCode(double quota) {
    const boost::math::normal z;
    const double t1 = (100.0 - quota) / 100.0;
    // 0 < t2 ≤ 1/2 always; t1 rounds to 1 for a share below about 1e-14 %,
    // so above 1/2 its deviate is taken from the share itself (−z(P/100)).
    return {boost::math::quantile(z, t1 / 2.0),
            t1 <= 0.5 ? boost::math::quantile(z, t1) : -boost::math::quantile(z, quota / 100.0)};
}

void LimitiPopolazioneNormale(AnalysisState& s, double quota) {
    FaultScope scope("LimitiPopolazioneNormale");
    const DeviateCode z = DeviateDelleCode(quota);
    const double sd = s.DevStdMax;
    s.LimConfInfBil = f32(s.ValMedioInf + z.bilaterale * sd);
    s.LimConfInfUnil = f32(s.ValMedioInf + z.unilaterale * sd);
    s.LimConfSupBil = f32(s.ValMedioSup - z.bilaterale * sd);
    s.LimConfSupUnil = f32(s.ValMedioSup - z.unilaterale * sd);
}

QuoteFuori QuoteFuoriSpecifica(const AnalysisState& s) {
    FaultScope scope("QuoteFuoriSpecifica");
    const float h = passoLimiti(s);
    const double cinque = 5.0 * s.DevStdMax;
    const double nullo = s.DevStdMax * std::sqrt(2.0 * kEsponenteNullo);
    QuoteFuori q;

    const double mInf = s.ValMedioInf;
    const DensitaLimiti phiInf(s, mInf);
    const Griglia sotto(mInf - cinque, h, std::min<double>(s.LimInfSpec, mInf + nullo));
    for (long k = 0; k < sotto.punti(); ++k) q.inf = f64(q.inf + h * phiInf(sotto.at(k)));

    const double mSup = s.ValMedioSup;
    const DensitaLimiti phiSup(s, mSup);
    const Griglia sopra(PrimoPuntoDa(s.LimSupSpec, h, mSup - nullo), h, mSup + cinque);
    for (long k = 0; k < sopra.punti(); ++k) q.sup = f64(q.sup + h * phiSup(sopra.at(k)));
    return q;
}

}  // namespace orva
