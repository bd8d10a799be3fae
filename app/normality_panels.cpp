// The Start buttons of the three normality panels: chi-square (Frame3), W
// (Frame4) and D' (Frame5), and the field of the D' panel that opens its table.
//
// Each handler writes its fields in the order of its steps, so that a fault
// leaves on the panel exactly what was written before it.
#include <vector>

#include "app/normality_controls.h"
#include "app/orva_app.h"
#include "app/reference_controls.h"
#include "charts/histogram.h"
#include "core/frequency.h"
#include "core/numeric.h"
#include "normality/chi_square.h"
#include "normality/d_prime.h"
#include "normality/w_test.h"

namespace orva {

// ---- chi-square panel --------------------------------------------------------------

void OrvaApp::Command1_Click() {
    FaultScope scope("Command1_Click");
    figures_.chiSquare.reset();
    if (st_.valoriUguali()) {
        // No range to divide into classes: the verdict box says so.
        forms_.setText(chi2::kVerdict, kValoriUguali);
        return;
    }
    figures_.chiSquare.emplace();
    // Fresh class arrays: a negative number of classes faults here, before
    // anything on the panel changes.
    st_.LimClasse.redim(st_.NumClassi);
    st_.ProbClasse.redim(st_.NumClassi);

    forms_.setVisible(chi2::kChart, true);
    forms_.setVisible(chi2::kMargin, true);
    forms_.setValue(chi2::kChart, 0);  // when it was ticked, its handler hides the chart

    Frequenze(st_);
    const int k = st_.NumClassi;
    std::vector<std::string> counts, percentages;
    for (int j = 1; j <= k; ++j) counts.push_back(plainText(st_.Freq(j)));
    forms_.setLines(chi2::kCounts, std::move(counts));
    for (int j = 1; j <= k; ++j) percentages.push_back(patternText(st_.FreqPerc(j), 1) + " %");
    forms_.setLines(chi2::kPercentages, std::move(percentages));

    // The chart is drawn before the test; it stays hidden unless shown.
    st_.MargineClassi = i16(forms_.value(chi2::kMargin));
    Istogramma(st_, chart());
    DistrNorm(st_, chart());

    LimitiClassi(st_);
    const double total = ProbabilitaClassi(st_);
    const double chi2 = StatisticaChi2(st_, total);
    figures_.chiSquare->statistic = chi2;
    forms_.setText(chi2::kStatistic, patternText(chi2, 3));

    const std::int16_t df = GradiLiberta(st_);
    figures_.chiSquare->df = df;
    forms_.setText(chi2::kVerdict, VerdettoChi2(chi2, df));
    if (AvvisoPochiDati(st_)) {
        forms_.setText(chi2::kVerdict, forms_.text(chi2::kVerdict) + kAvvisoChi2Parte1);
        forms_.setText(chi2::kVerdict, forms_.text(chi2::kVerdict) + kAvvisoChi2Parte2);
    }
}

// ---- W panel ---------------------------------------------------------------------------

void OrvaApp::Command2_Click() {
    FaultScope scope("Command2_Click");
    figures_.w.reset();
    if (!CampioneAdattoW(st_)) {
        forms_.setText(wtest::kVerdict, kCampioniW);
        return;
    }
    if (st_.valoriUguali()) {
        forms_.setText(wtest::kVerdict, kValoriUguali);
        return;
    }
    figures_.w.emplace();
    const RisultatoW r = StatisticaW(st_, datiTestW_);
    figures_.w->statistic = r.W;
    forms_.setText(wtest::kStatistic, patternText(r.W, 3));
    const double level = readNumber(forms_.text(wtest::kLevel));
    if (const std::optional<float> limit = LimiteW(datiTestW_, level)) {
        figures_.w->critical = *limit;
        forms_.setText(wtest::kLimit, patternText(*limit, 3));
        forms_.setText(wtest::kVerdict, VerdettoW(r.W, *limit));
    } else {
        // No limit for a level the table does not have: say so, rather than
        // leave the limit and the verdict blank.
        forms_.setText(wtest::kLimit, "");
        forms_.setText(wtest::kVerdict, kLivelloWNonInTabella);
    }
}

// ---- D' panel --------------------------------------------------------------------------

void OrvaApp::Command3_Click() {
    FaultScope scope("Command3_Click");
    figures_.dPrime.reset();
    if (!CampioneAdattoD(st_)) {
        forms_.setText(dprime::kGuide, kCampioniD);
        return;
    }
    if (st_.valoriUguali()) {
        forms_.setText(dprime::kGuide, kValoriUguali);
        return;
    }
    figures_.dPrime.emplace();
    const double dPrimo = StatisticaDPrimo(st_);
    figures_.dPrime->statistic = dPrimo;
    forms_.setText(dprime::kStatistic, patternText(dPrimo, 1));
    forms_.setText(dprime::kCount, plainText(st_.NumDati));
    forms_.setText(dprime::kGuide, kGuidaD1);
    forms_.setText(dprime::kGuide, forms_.text(dprime::kGuide) + kGuidaD2);
    forms_.setText(dprime::kGuide, forms_.text(dprime::kGuide) + kGuidaD3);
}

void OrvaApp::Text3_MouseDown(int index) {
    if (index == indexOf(dprime::kGuide)) toggleWindow(windows::kDPrimeTable);
}

}  // namespace orva
