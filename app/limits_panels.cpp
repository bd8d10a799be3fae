// The confidence-limit panel (Frame11): its two buttons, the normal case
// (Command6) and the symmetric Johnson case (Command7), and the chart of the
// limits (Check5, HScroll2).
//
// Each handler writes its fields in the order of its steps, so that a fault
// leaves on the panel exactly what was written before it. A run the panel
// cannot make (data without spread, a level or share outside 0 to 100, a level
// for which the limit of the standard deviation does not exist, an SB
// population without an SB fit that succeeded) writes one sentence into
// Text9(14) and changes nothing else.
#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/orva_app.h"
#include "charts/limits_chart.h"
#include "core/numeric.h"
#include "johnson/panel_fit.h"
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

// The refusals both buttons share, in order: data without spread, then a
// level outside 0 to 100 or one for which DevStdMax does not exist.
bool OrvaApp::rifiutaLivello() {
    const double livello = readNumber(forms_.text(limits::kConfidence));
    return rifiuta(st_.valoriUguali(), kValoriUguali) ||
           rifiuta(!PercentualeAmmessa(livello), kLivelloNonAmmesso) ||
           rifiuta(!DevStdMaxEsiste(st_, livello), kLivelloTroppoAlto);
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
    figures_.limits->mean = {st_.ValMedioInf, st_.ValMedioSup, st_.DevStdMax};
    forms_.setText(limits::kMeanLower, patternText(st_.ValMedioInf, 3));
    forms_.setText(limits::kMeanUpper, patternText(st_.ValMedioSup, 3));
    forms_.setText(limits::kSdMax, patternText(st_.DevStdMax, 3));
}

// Shows the four population limits and returns the sentence that quotes them.
std::string OrvaApp::scriviLimitiPopolazione() {
    figures_.limits->population = {st_.LimConfInfBil, st_.LimConfSupBil, st_.LimConfInfUnil, st_.LimConfSupUnil};
    forms_.setText(limits::kTwoSidedLower, patternText(st_.LimConfInfBil, 4));
    forms_.setText(limits::kTwoSidedUpper, patternText(st_.LimConfSupBil, 4));
    forms_.setText(limits::kOneSidedLower, patternText(st_.LimConfInfUnil, 4));
    forms_.setText(limits::kOneSidedUpper, patternText(st_.LimConfSupUnil, 4));
    return FraseLimitiPopolazione(forms_.text(limits::kConfidence), forms_.text(limits::kPopulation),
                                  forms_.text(limits::kTwoSidedLower), forms_.text(limits::kTwoSidedUpper));
}

void OrvaApp::Command6_Click() {
    FaultScope scope("Command6_Click");
    figures_.limits.reset();
    const double quota = readNumber(forms_.text(limits::kPopulation));
    if (rifiutaLivello() || rifiuta(!PercentualeAmmessa(quota), kQuotaNonAmmessa)) return;
    figures_.limits.emplace();
    CalcLimDiConf();
    LimitiPopolazioneNormale(st_, quota);
    const std::string limiti = scriviLimitiPopolazione();

    if (st_.limitiOrdinati()) {
        const QuoteFuori fuori = QuoteFuoriSpecifica(st_);
        figures_.limits->outside = fuori;
        forms_.setText(limits::kBelow, patternText(100.0 * fuori.inf, 1));
        forms_.setText(limits::kAbove, patternText(100.0 * fuori.sup, 1));
        const std::string specifica = FraseFuoriSpecifica(forms_.text(limits::kConfidence), forms_.text(limits::kBelow),
                                                          forms_.text(limits::kAbove));
        forms_.setText(limits::kOutcome, limiti + specifica);
    } else {
        // Shares outside limits that hold no population would add up to more than 100%.
        forms_.setText(limits::kBelow, "");
        forms_.setText(limits::kAbove, "");
        forms_.setText(limits::kOutcome, limiti + kLimitiInvertiti);
    }

    forms_.setVisible(limits::kChart, true);
    forms_.setVisible(limits::kMargin, true);
}

void OrvaApp::Command7_Click() {
    FaultScope scope("Command7_Click");
    figures_.limits.reset();
    const std::string scelta = st_.JohnsonScelta;
    const bool sb = scelta == "SB";
    const double quota = readNumber(forms_.text(limits::kPopulation));
    // Only a fit that succeeded, and of the family chosen.
    const std::optional<JohnsonParams> fit = FitDellaFamigliaScelta(st_);
    if (rifiutaLivello()) return;
    if (sb && (rifiuta(!fit, kSBNonCalcolata) || rifiuta(!PercentualeAmmessa(quota), kQuotaNonAmmessa))) return;
    figures_.limits.emplace();
    CalcLimDiConf();
    forms_.setText(limits::kBeta1, forms_.text(johnson::kBeta1));
    forms_.setText(limits::kBeta2, forms_.text(johnson::kBeta2));
    forms_.setCaption(limits::kJohnsonChoice, kJohnsonScelta + forms_.text(johnson::kChoice));
    if (fit) {
        // SL has no range λ.
        forms_.setText(limits::kEps, patternText(fit->eps, 3));
        forms_.setText(limits::kLam, scelta == "SL" ? "" : patternText(fit->lam, 3));
        forms_.setText(limits::kGam, patternText(fit->gam, 3));
        forms_.setText(limits::kEta, patternText(fit->eta, 3));
    }
    if (!sb) return;
    LimitiPopolazioneSB(st_, *fit, quota);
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
