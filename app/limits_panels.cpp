// The confidence-limit panel (Frame11): its two buttons, the normal case
// (Command6) and the symmetric Johnson case (Command7), and the chart of the
// limits (Check5, HScroll2).
//
// Each handler writes its fields in the order of its steps, so that a fault
// leaves on the panel exactly what was written before it. A run the panel
// cannot make (a level or share outside 0 to 100, an SB population without an
// SB fit) writes one sentence into Text9(14) and changes nothing else.
#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/orva_app.h"
#include "charts/limits_chart.h"
#include "core/numeric.h"
#include "limits/confidence.h"
#include "limits/normal_population.h"
#include "limits/sb_population.h"
#include "limits/sentences.h"

namespace orva {

namespace {
const std::string kJohnsonScelta = "Distribuzione Johnson scelta: ";
}  // namespace

bool OrvaApp::rifiuta(bool condizione, const char* frase) {
    if (condizione) forms_.setText(limits::kOutcome, frase);
    return condizione;
}

// The limits of the mean and of the standard deviation at the level of
// Text9(0) (checked by the button), with the specification limits read from
// Text9(7) and Text9(8) for the whole program.
void OrvaApp::CalcLimDiConf() {
    FaultScope scope("CalcLimDiConf");
    const double livello = readNumber(forms_.text(limits::kConfidence));
    st_.LimInfSpec = f32(readNumber(forms_.text(limits::kLsl)));
    st_.LimSupSpec = f32(readNumber(forms_.text(limits::kUsl)));
    LimitiMediaDevStd(st_, livello);
    forms_.setText(limits::kMeanLower, patternText(st_.ValMedioInf, 3));
    forms_.setText(limits::kMeanUpper, patternText(st_.ValMedioSup, 3));
    forms_.setText(limits::kSdMax, patternText(st_.DevStdMax, 3));
}

// Shows the four population limits and returns the sentence that quotes them.
std::string OrvaApp::scriviLimitiPopolazione() {
    forms_.setText(limits::kTwoSidedLower, patternText(st_.LimConfInfBil, 4));
    forms_.setText(limits::kTwoSidedUpper, patternText(st_.LimConfSupBil, 4));
    forms_.setText(limits::kOneSidedLower, patternText(st_.LimConfInfUnil, 4));
    forms_.setText(limits::kOneSidedUpper, patternText(st_.LimConfSupUnil, 4));
    return FraseLimitiPopolazione(forms_.text(limits::kConfidence), forms_.text(limits::kPopulation),
                                  forms_.text(limits::kTwoSidedLower), forms_.text(limits::kTwoSidedUpper));
}

void OrvaApp::Command6_Click() {
    FaultScope scope("Command6_Click");
    const double quota = readNumber(forms_.text(limits::kPopulation));
    if (rifiuta(!PercentualeAmmessa(readNumber(forms_.text(limits::kConfidence))), kLivelloNonAmmesso) ||
        rifiuta(!PercentualeAmmessa(quota), kQuotaNonAmmessa))
        return;
    CalcLimDiConf();
    LimitiPopolazioneNormale(st_, quota);
    const std::string limiti = scriviLimitiPopolazione();

    const QuoteFuori fuori = QuoteFuoriSpecifica(st_);
    forms_.setText(limits::kBelow, patternText(100.0 * fuori.inf, 1));
    forms_.setText(limits::kAbove, patternText(100.0 * fuori.sup, 1));
    const std::string specifica =
        FraseFuoriSpecifica(forms_.text(limits::kConfidence), forms_.text(limits::kBelow), forms_.text(limits::kAbove));
    forms_.setText(limits::kOutcome, limiti + specifica);

    forms_.setVisible(limits::kChart, true);
    forms_.setVisible(limits::kMargin, true);
}

void OrvaApp::Command7_Click() {
    FaultScope scope("Command7_Click");
    const std::string scelta = st_.JohnsonScelta;
    const bool sb = scelta == "SB";
    const double quota = readNumber(forms_.text(limits::kPopulation));
    if (rifiuta(!PercentualeAmmessa(readNumber(forms_.text(limits::kConfidence))), kLivelloNonAmmesso)) return;
    if (sb && (rifiuta(!GrigliaSBValida(st_), kSBNonCalcolata) ||
               rifiuta(!PercentualeAmmessa(quota), kQuotaNonAmmessa)))
        return;
    CalcLimDiConf();
    forms_.setText(limits::kBeta1, forms_.text(johnson::kBeta1));
    forms_.setText(limits::kBeta2, forms_.text(johnson::kBeta2));
    forms_.setCaption(limits::kJohnsonChoice, kJohnsonScelta + forms_.text(johnson::kChoice));
    if (sb || scelta == "SU" || scelta == "SL") {
        // SL has no range λ.
        forms_.setText(limits::kEps, patternText(st_.Eps, 3));
        forms_.setText(limits::kLam, scelta == "SL" ? "" : patternText(st_.Lam, 3));
        forms_.setText(limits::kGam, patternText(st_.Gam, 3));
        forms_.setText(limits::kEta, patternText(st_.Eta, 3));
    }
    if (!sb) return;
    LimitiPopolazioneSB(st_, quota);
    forms_.setText(limits::kOutcome, scriviLimitiPopolazione());
}

// ---- the chart of the limits ---------------------------------------------------------

void OrvaApp::graficoLimiti() {
    LimDiConf(st_, chart(),
              {forms_.value(limits::kMargin), forms_.text(limits::kMeanLower), forms_.text(limits::kMeanUpper),
               forms_.text(limits::kSdMax)});
}

void OrvaApp::Check5_Click() {
    FaultScope scope("Check5_Click");
    if (forms_.value(limits::kChart) == 1) {
        chart();
        showChart();
    } else {
        hideChart();
    }
    if (chartShown()) graficoLimiti();
}

void OrvaApp::HScroll2_Change() {
    FaultScope scope("HScroll2_Change");
    graficoLimiti();
}

}  // namespace orva
