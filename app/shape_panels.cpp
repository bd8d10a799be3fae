// The skewness and kurtosis panel (Frame6): its Start button and the two check
// boxes that show the reference windows of the β1–β2 plane and of the gamma
// table.
//
// Start writes its fields in the order of its steps, so that a fault leaves on
// the panel exactly what was written before it.
#include "app/orva_app.h"
#include "core/numeric.h"
#include "shape/skewness_kurtosis.h"

namespace orva {

void OrvaApp::Command4_Click() {
    FaultScope scope("Command4_Click");
    figures_.shape.reset();
    if (st_.valoriUguali()) {
        // No spread for the moments to be scaled by: the symmetry verdict says
        // so, and the Johnson panel stays locked.
        forms_.setText("Text4(5)", kValoriUguali);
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
    forms_.setText("Text4(1)", patternText(st_.Gamma1, 3));
    forms_.setText("Text4(2)", patternText(st_.Gamma2, 3));

    // Outside 25 < N <= 1000 there are no limits: the fields keep what they
    // hold and both limits count as 0.
    float lim1 = 0;
    double lim2Mostrato = 0;
    if (const std::optional<LimitiGamma> lim = LimitiAl99(st_.NumDati, gammaValues_)) {
        lim1 = lim->Lim1;
        figures.limits = lim;
        forms_.setText("Text4(3)", plainText(lim->Lim1));
        forms_.setText("Text4(4)", plainText(lim->lim2(st_.Gamma2)));
        // The kurtosis is judged against the limit as the panel shows it.
        lim2Mostrato = readNumber(forms_.text("Text4(4)"));
    }

    StatisticheBeta(st_, m);
    figures.beta1 = st_.Beta1;
    figures.beta2 = st_.Beta2;
    forms_.setText("Text5(6)", patternText(st_.Beta1, 3));
    forms_.setText("Text5(7)", patternText(st_.Beta2, 3));

    figures.symmetric = SimmetriaAccettata(st_.Gamma1, lim1);
    figures.noExcessKurtosis = CurtosiAccettata(st_.Gamma2, lim2Mostrato);
    forms_.setText("Text4(5)", VerdettoSimmetria(st_.Gamma1, lim1));
    forms_.setText("Text4(6)", VerdettoCurtosi(st_.Gamma2, lim2Mostrato));
}

void OrvaApp::Check2_Click() { showWindow("Form6", forms_.value("Check2") == 1); }

void OrvaApp::Check3_Click() { showWindow("Form7", forms_.value("Check3") == 1); }

}  // namespace orva
