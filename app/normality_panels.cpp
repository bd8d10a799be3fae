// The Start buttons of the three normality panels: chi-square (Frame3), W
// (Frame4) and D' (Frame5), and the field of the D' panel that opens its table.
//
// Each handler writes its fields in the order of its steps, so that a fault
// leaves on the panel exactly what was written before it.
#include <vector>

#include "app/orva_app.h"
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
        forms_.setText("Text1(10)", kValoriUguali);
        return;
    }
    figures_.chiSquare.emplace();
    // Fresh class arrays: a negative number of classes faults here, before
    // anything on the panel changes.
    st_.LimClasse.redim(st_.NumClassi);
    st_.ProbClasse.redim(st_.NumClassi);

    forms_.setVisible("Check1", true);
    forms_.setVisible("HScroll1", true);
    forms_.setValue("Check1", 0);  // when it was ticked, its handler hides the chart

    Frequenze(st_);
    const int k = st_.NumClassi;
    std::vector<std::string> counts, percentages;
    for (int j = 1; j <= k; ++j) counts.push_back(plainText(st_.Freq(j)));
    forms_.setLines("List2(0)", std::move(counts));
    for (int j = 1; j <= k; ++j) percentages.push_back(patternText(st_.FreqPerc(j), 1) + " %");
    forms_.setLines("List2(1)", std::move(percentages));

    // The chart is drawn before the test; it stays hidden unless shown.
    st_.MargineClassi = i16(forms_.value("HScroll1"));
    Istogramma(st_, chart());
    DistrNorm(st_, chart());

    LimitiClassi(st_);
    const double total = ProbabilitaClassi(st_);
    const double chi2 = StatisticaChi2(st_, total);
    figures_.chiSquare->statistic = chi2;
    forms_.setText("Text1(9)", patternText(chi2, 3));

    const std::int16_t df = GradiLiberta(st_);
    figures_.chiSquare->df = df;
    forms_.setText("Text1(10)", VerdettoChi2(chi2, df));
    if (AvvisoPochiDati(st_)) {
        forms_.setText("Text1(10)", forms_.text("Text1(10)") + kAvvisoChi2Parte1);
        forms_.setText("Text1(10)", forms_.text("Text1(10)") + kAvvisoChi2Parte2);
    }
}

// ---- W panel ---------------------------------------------------------------------------

void OrvaApp::Command2_Click() {
    FaultScope scope("Command2_Click");
    figures_.w.reset();
    if (!CampioneAdattoW(st_)) {
        forms_.setText("Text2(2)", kCampioniW);
        return;
    }
    if (st_.valoriUguali()) {
        forms_.setText("Text2(2)", kValoriUguali);
        return;
    }
    figures_.w.emplace();
    const RisultatoW r = StatisticaW(st_, datiTestW_);
    figures_.w->statistic = r.W;
    forms_.setText("Text2(0)", patternText(r.W, 3));
    const double level = readNumber(forms_.text("Text2(1)"));
    if (const std::optional<float> limit = LimiteW(datiTestW_, level)) {
        figures_.w->critical = *limit;
        forms_.setText("Text2(3)", patternText(*limit, 3));
        forms_.setText("Text2(2)", VerdettoW(r.W, *limit));
    } else {
        // No limit for a level the table does not have: say so, rather than
        // leave the limit and the verdict blank.
        forms_.setText("Text2(3)", "");
        forms_.setText("Text2(2)", kLivelloWNonInTabella);
    }
}

// ---- D' panel --------------------------------------------------------------------------

void OrvaApp::Command3_Click() {
    FaultScope scope("Command3_Click");
    figures_.dPrime.reset();
    if (!CampioneAdattoD(st_)) {
        forms_.setText("Text3(1)", kCampioniD);
        return;
    }
    if (st_.valoriUguali()) {
        forms_.setText("Text3(1)", kValoriUguali);
        return;
    }
    figures_.dPrime.emplace();
    const double dPrimo = StatisticaDPrimo(st_);
    figures_.dPrime->statistic = dPrimo;
    forms_.setText("Text3(0)", patternText(dPrimo, 1));
    forms_.setText("Text3(2)", plainText(st_.NumDati));
    forms_.setText("Text3(1)", kGuidaD1);
    forms_.setText("Text3(1)", forms_.text("Text3(1)") + kGuidaD2);
    forms_.setText("Text3(1)", forms_.text("Text3(1)") + kGuidaD3);
}

void OrvaApp::Text3_MouseDown(int index) {
    if (index == 1) toggleWindow("Form5");
}

}  // namespace orva
