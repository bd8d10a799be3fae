#include "johnson/su_fit.h"

#include "core/numeric.h"

namespace orva {

bool EtaSUAmmesso(double eta) { return eta > 0; }

const char* const kEtaNonPositivo =
    "* Il valore di ETA deve essere maggiore di 0: la distribuzione non è stata calcolata. *";

ScalaSU ParametriSU(const AnalysisState& s, double gam, double eta) {
    const double omegaGrande = divide(gam, eta);  // Ω
    const double omega = expChecked(powChecked(eta, -2));
    const double cosh2 = (expChecked(2 * omegaGrande) + expChecked(-2 * omegaGrande)) / 2;
    const double varianzaRidotta = 0.5 * (omega - 1) * (1 + omega * cosh2);
    ScalaSU r;
    r.lam = divide(s.DevStd, powChecked(varianzaRidotta, 0.5));
    const double sinh1 = (expChecked(omegaGrande) - expChecked(-omegaGrande)) / 2;
    r.eps = f64(s.ValMedio + r.lam * powChecked(omega, 0.5) * sinh1);
    return r;
}

GrigliaCurva GrigliaSU(AnalysisState& s) {
    s.Passo = f32(s.DevStd * 10.0 / 1000);
    return {static_cast<double>(s.ValMedio) - 5.0 * s.DevStd, static_cast<double>(s.ValMedio) + 5.0 * s.DevStd};
}

}  // namespace orva
