#include "johnson/panel_fit.h"

#include "core/fault.h"

namespace orva {

FitJohnson RegistroFit(const std::string& famiglia, const AnalysisState& s) {
    return {famiglia, s.Eps, s.Lam, s.Gam, s.Eta};
}

JohnsonParams ParametriDelFit(const FitJohnson& fit) {
    JohnsonParams p{JohnsonFamily::SB, fit.Eps, fit.Lam, fit.Gam, fit.Eta};
    if (fit.Famiglia == "SU") {
        p.family = JohnsonFamily::SU;
    } else if (fit.Famiglia == "SL") {
        p.family = JohnsonFamily::SL;
        p.lam = 1;
    }
    return p;
}

std::optional<JohnsonParams> FitDellaFamigliaScelta(const AnalysisState& s) {
    if (!s.UltimoFit || s.UltimoFit->Famiglia != s.JohnsonScelta) return std::nullopt;
    return ParametriDelFit(*s.UltimoFit);
}

QuoteFit QuoteFuoriLimiti(const JohnsonParams& p, float limInf, float limSup) {
    FaultScope scope("QuoteFuoriLimiti");
    if (!johnsonValid(p)) raise(FaultKind::InvalidOperation, "parametri che non descrivono una distribuzione");
    return {100.0 * johnsonCdf(p, limInf), 100.0 * johnsonUpperTail(p, limSup)};
}

}  // namespace orva
