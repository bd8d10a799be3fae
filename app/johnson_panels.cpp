// The Johnson panel (Frame7): its Start button, which chooses the family and
// shows the fitting sub-panel, and the fits of the three sub-panels (Frame8
// SB, Frame9 SU, Frame10 SL), each run by a click on its label "Calcola e
// Grafica la Distribuzione".
//
// Every handler writes its fields in the order of its steps, so that a fault
// leaves on the panel exactly what was written before it.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/johnson_controls.h"
#include "app/orva_app.h"
#include "app/reference_controls.h"
#include "charts/histogram.h"
#include "core/frequency.h"
#include "core/numeric.h"
#include "johnson/distrib_sb.h"
#include "johnson/distrib_sl.h"
#include "johnson/distrib_su.h"
#include "johnson/family_selection.h"
#include "johnson/sb_fit.h"
#include "johnson/sl_fit.h"
#include "johnson/su_fit.h"

namespace orva {

// The number of classes and the specification limits, read back from the
// Johnson panel, where the user may have changed them.
void OrvaApp::LeggiPannelloJohnson() {
    st_.NumClassi = i16(readNumber(forms_.text(johnson::kClasses)));
    st_.LimInfSpec = f32(readNumber(forms_.text(johnson::kLsl)));
    st_.LimSupSpec = f32(readNumber(forms_.text(johnson::kUsl)));
}

// Shows the sub-panel of one family and hides the other two.
void OrvaApp::MostraSottopannello(const char* frame) {
    forms_.setVisible(frame, true);
    for (const char* other : {sb::kFrame, su::kFrame, sl::kFrame})
        if (std::string_view(other) != frame) forms_.setVisible(other, false);
}

void OrvaApp::Command5_Click() {
    FaultScope scope("Command5_Click");
    if (st_.AsimmetriaFatta == 0) {
        // Without β1 and β2 there is nothing to choose from: the panel goes.
        forms_.setVisible(johnson::kFrame, false);
        return;
    }
    LeggiPannelloJohnson();
    const IndiciQualita indici = IndiciDiQualita(st_);
    forms_.setText(johnson::kLowerIndex, patternText(indici.inferiore, 3));
    forms_.setText(johnson::kUpperIndex, patternText(indici.superiore, 3));

    // β1 and β2 as the panel shows them: values typed over them count.
    st_.Beta1 = f32(readNumber(forms_.text(johnson::kBeta1)));
    st_.Beta2 = f32(readNumber(forms_.text(johnson::kBeta2)));
    for (const EsitoJohnson esito : TestFamiglia(st_.Beta1, st_.Beta2)) {
        st_.JohnsonScelta = TestoEsito(esito);
        switch (esito) {
            case EsitoJohnson::SB: MostraSottopannello(sb::kFrame); break;
            case EsitoJohnson::SL: MostraSottopannello(sl::kFrame); break;
            case EsitoJohnson::SU:
                MostraSottopannello(su::kFrame);
                // The entries under which the SU tables give γ and η.
                forms_.setText(su::kRootBeta1, patternText(std::sqrt(std::fabs(static_cast<double>(st_.Beta1))), 2));
                forms_.setText(su::kBeta2, patternText(st_.Beta2, 2));
                break;
            default: break;  // a message only: the sub-panels stay as they are
        }
    }
    forms_.setText(johnson::kChoice, st_.JohnsonScelta);
}

// ---- the fits ------------------------------------------------------------------------

// Writes each parameter into its field by the pattern "0.000", in order.
void OrvaApp::MostraParametri(std::initializer_list<std::pair<const char*, double>> campi) {
    for (const auto& [campo, valore] : campi) forms_.setText(campo, patternText(valore, 3));
}

// The chart of a fit: the chart window toggled, a fresh class table and its
// histogram with the margin 4, then the fitted density over it, from `inizio`
// on the base line along the grid that `griglia` sets up; last, the shares
// beyond the two specification limits into their fields by the pattern
// "0.00". The curve is drawn also when the toggle has just hidden the window.
void OrvaApp::GraficaFit(DensitaJohnson densita, double inizio, GrigliaCurva (*griglia)(AnalysisState&),
                         const char* campoInferiore, const char* campoSuperiore) {
    toggleWindow(windows::kChart);
    Frequenze(st_);
    st_.MargineClassi = 4;
    Istogramma(st_, chart());
    const GrigliaCurva g = griglia(st_);
    const AreeCurva aree = CurvaJohnson(st_, chart(), densita, inizio, g);
    forms_.setText(campoInferiore, patternText(aree.percentoInferiore(), 2));
    forms_.setText(campoSuperiore, patternText(aree.percentoSuperiore(), 2));
}

void OrvaApp::Label9_Click() {
    FaultScope scope("Label9_Click");
    forms_.setCaption(sb::kRefusal, "");
    LeggiPannelloJohnson();
    const float w = LarghezzaClasse(st_);
    Frequenze(st_);
    const PuntiPercentili x = RicercaPercentili(st_, w);

    const std::string testoLam = forms_.text(sb::kLam);
    const double eps = EpsSB(readNumber(forms_.text(sb::kEps)), st_.ValMin);
    const double lam = LambdaDaDerivare(testoLam) ? LambdaSB(x, eps) : readNumber(testoLam);
    if (!PassoSBValido(lam)) {
        // A grid that never moves: refused, and the fit stays as it was.
        forms_.setCaption(sb::kRefusal, kLambdaTroppoPiccolo);
        return;
    }
    st_.Eps = eps;
    st_.Lam = lam;
    FormaSB(st_, x);
    // Rounded as shown: a second click reads them back as the given ε and λ.
    MostraParametri({{sb::kEps, st_.Eps}, {sb::kLam, st_.Lam}, {sb::kEta, st_.Eta}, {sb::kGam, st_.Gam}});
    GraficaFit(DistribSB, st_.Eps, GrigliaSB, sb::kBelow, sb::kAbove);
}

void OrvaApp::Label11_Click() {
    FaultScope scope("Label11_Click");
    LeggiPannelloJohnson();
    st_.Gam = readNumber(forms_.text(su::kGam));
    st_.Eta = readNumber(forms_.text(su::kEta));
    ParametriSU(st_);
    MostraParametri({{su::kLam, st_.Lam}, {su::kEps, st_.Eps}});
    const double inizio = static_cast<double>(st_.ValMedio) - 5.0 * st_.DevStd;
    GraficaFit(DistribSU, inizio, GrigliaSU, su::kBelow, su::kAbove);
}

void OrvaApp::Check4_Click() { showWindow(windows::kSuTables, forms_.value(su::kTables) == 1); }

void OrvaApp::Label13_Click() {
    FaultScope scope("Label13_Click");
    LeggiPannelloJohnson();
    const float w = LarghezzaClasse(st_);
    Frequenze(st_);
    const std::string testoEps = forms_.text(sl::kEps);
    if (EpsSLNoto(testoEps)) {
        st_.Eps = readNumber(testoEps);
        ParametriSLDaEps(st_);
    } else {
        ParametriSLDaPercentili(st_, RicercaPercentili(st_, w));
    }
    // ε rounded as shown: the next click takes it as known.
    MostraParametri({{sl::kEps, st_.Eps}, {sl::kEta, st_.Eta}, {sl::kGam, st_.Gam}});
    GraficaFit(DistribSL, st_.Eps, GrigliaSL, sl::kBelow, sl::kAbove);
}

}  // namespace orva
