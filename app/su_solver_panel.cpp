// The button "Calcola γ e η" of the Johnson SU sub-panel (Frame9): it solves
// γ and η from the point (√β1, β2) that the family selection wrote into the
// sub-panel, so that the user need not look them up in the tables; values
// typed into Text7(2) and Text7(3) by hand work as before.
#include <cmath>

#include "app/johnson_controls.h"
#include "app/orva_app.h"
#include "core/numeric.h"
#include "johnson/su_solver.h"

namespace orva {

void OrvaApp::Command8_Click() {
    FaultScope scope("Command8_Click");
    // Text7(0) holds √|β1| and Text7(1) β2, the entries of the tables; the
    // direction of the skewness comes from the signed Gamma1.
    const double radice = std::copysign(readNumber(forms_.text(su::kRootBeta1)), static_cast<double>(st_.Gamma1));
    const double beta2 = readNumber(forms_.text(su::kBeta2));
    const SoluzioneSU s = RisolviSU(radice, beta2);
    if (s.esito != EsitoSU::Risolto) {
        const std::string point = "√β1 = " + patternText(std::fabs(radice), 2) + ", β2 = " + patternText(beta2, 2);
        lastMessage_ = s.esito == EsitoSU::FuoriRegione
                           ? "Il punto " + point +
                                 " non è nella regione della Johnson SU (β2 deve superare la linea log-normale): "
                                 "γ e η non esistono."
                           : "Il calcolo di γ e η non converge per " + point +
                                 ": cercare i valori nelle Tabelle.";
        if (host_) host_->showMessage(lastMessage_);
        return;
    }
    forms_.setText(su::kGam, patternText(s.gam, 3));
    forms_.setText(su::kEta, patternText(s.eta, 3));
}

}  // namespace orva
