// The skewness and kurtosis panel (Frame6): its Start button and the two check
// boxes that show the reference windows of the β1–β2 plane and of the gamma
// table.
//
// Start writes its fields in the order of its steps, so that a fault leaves on
// the panel exactly what was written before it.
#include "app/johnson_controls.h"
#include "app/orva_app.h"
#include "app/reference_controls.h"
#include "app/skewness_controls.h"
#include "core/numeric.h"
#include "shape/skewness_kurtosis.h"

namespace orva {

void OrvaApp::Command4_Click() {
    FaultScope scope("Command4_Click");
    figures_.shape.reset();
    if (st_.valoriUguali()) {
        // No spread for the moments to be scaled by: the symmetry verdict says
        // so, and the Johnson panel stays locked.
        forms_.setText(skewness::kSymmetry, kValoriUguali);
        return;
    }
    // Set first: the Johnson panel counts the analysis as done even when a
    // later step faults.
    st_.AsimmetriaFatta = 1;
    ShapeFigures& figures = figures_.shape.emplace();
    const Momenti m = MomentiCentrali(st_);
    StatisticheForma(st_, m);
    figures.gamma1 = st_.Gamma1;
    figures.gamma2 = st_.Gamma2;
    forms_.setText(skewness::kGamma1, patternText(st_.Gamma1, 3));
    forms_.setText(skewness::kGamma2, patternText(st_.Gamma2, 3));

    // Outside 25 < N <= 1000 there are no limits: the fields keep what they
    // hold and both limits count as 0.
    float lim1 = 0;
    double lim2Mostrato = 0;
    if (const std::optional<LimitiGamma> lim = LimitiAl99(st_.NumDati, gammaValues_)) {
        lim1 = lim->Lim1;
        figures.limits = lim;
        forms_.setText(skewness::kLimit1, plainText(lim->Lim1));
        forms_.setText(skewness::kLimit2, plainText(lim->lim2(st_.Gamma2)));
        // The kurtosis is judged against the limit as the panel shows it.
        lim2Mostrato = readNumber(forms_.text(skewness::kLimit2));
    }

    StatisticheBeta(st_, m);
    figures.beta1 = st_.Beta1;
    figures.beta2 = st_.Beta2;
    forms_.setText(johnson::kBeta1, patternText(st_.Beta1, 3));
    forms_.setText(johnson::kBeta2, patternText(st_.Beta2, 3));

    figures.symmetric = SimmetriaAccettata(st_.Gamma1, lim1);
    figures.noExcessKurtosis = CurtosiAccettata(st_.Gamma2, lim2Mostrato);
    forms_.setText(skewness::kSymmetry, VerdettoSimmetria(st_.Gamma1, lim1));
    forms_.setText(skewness::kKurtosis, VerdettoCurtosi(st_.Gamma2, lim2Mostrato));
}

void OrvaApp::Check2_Click() { showWindow(windows::kPlane, forms_.value(skewness::kPlane) == 1); }

void OrvaApp::Check3_Click() { showWindow(windows::kGammaTable, forms_.value(skewness::kGammaTable) == 1); }

}  // namespace orva
