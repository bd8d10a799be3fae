// Conveniences beside the panels' own behaviour, which they leave as it is:
// the limits typed once (remembered from any limit field, filled into the
// empty limit fields of a panel when it is shown) and a panel shown from the
// sub-menu brought in front of the others.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/normality_controls.h"
#include "app/orva_app.h"
#include "app/skewness_controls.h"
#include "core/numeric.h"
#include "normality/d_prime.h"
#include "normality/w_test.h"

namespace orva {

namespace {

// The panels' limit fields, and the panel each belongs to.
struct PanelLimitField {
    const char* control;
    LimitSide side;
    const char* panel;
};
constexpr PanelLimitField kPanelLimitFields[] = {
    {chi2::kLsl, LimitSide::Lower, chi2::kFrame},       {chi2::kUsl, LimitSide::Upper, chi2::kFrame},
    {johnson::kLsl, LimitSide::Lower, johnson::kFrame}, {johnson::kUsl, LimitSide::Upper, johnson::kFrame},
    {limits::kLsl, LimitSide::Lower, limits::kFrame},   {limits::kUsl, LimitSide::Upper, limits::kFrame},
};

// The panel each entry of the analysis sub-menu shows and hides.
constexpr const char* kSubMenuPanels[] = {chi2::kFrame,     wtest::kFrame,   dprime::kFrame,
                                          skewness::kFrame, johnson::kFrame, limits::kFrame};

}  // namespace

void OrvaApp::typeText(const std::string& control, const std::string& text) {
    // The field first, with its handler, exactly as any write.
    forms_.setText(control, text);
    std::optional<LimitSide> side;
    for (const PanelLimitField& f : kPanelLimitFields)
        if (control == f.control) side = f.side;
    for (const auto& [name, s] : limitFields_)
        if (control == name) side = s;
    if (!side) return;
    // As the panels read it; a text without a number, or one beyond the
    // 32-bit range (on which the panel faults), is no limit given.
    std::optional<float> limit;
    try {
        const NumberRead read = scanNumber(text);
        if (read.found && std::abs(read.value) <= std::numeric_limits<float>::max())
            limit = static_cast<float>(read.value);
    } catch (const Fault&) {
        // Beyond the double range: the panel faults when it reads it, not here.
    }
    (*side == LimitSide::Lower ? typedLimits_.lsl : typedLimits_.usl) = limit;
}

void OrvaApp::besideSubMenu(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kSubMenuPanels))) return;
    const std::string panel = kSubMenuPanels[index];
    if (!forms_.visible(panel)) return;
    forms_.bringToFront(panel);
    if (panel == limits::kFrame) showNormalityNote();
    for (const PanelLimitField& f : kPanelLimitFields) {
        if (panel != f.panel || !forms_.text(f.control).empty()) continue;
        const std::optional<float>& limit = f.side == LimitSide::Lower ? typedLimits_.lsl : typedLimits_.usl;
        if (limit) forms_.setText(f.control, plainText(*limit));
    }
}

}  // namespace orva

// ---- the p-values beside the verdicts ------------------------------------------------

namespace orva {

namespace {

std::string pText(double p) { return p < 0.0001 ? "p < 0.0001" : "p = " + patternText(p, 4); }

std::string rangeText(const DPrimeRange& r) {
    auto t = [](double v) { return plainText(static_cast<float>(v)); };
    if (r.low == 0) return "p < " + t(r.high);
    if (r.high == 1) return "p > " + t(r.low);
    return t(r.low) + " < p < " + t(r.high);
}

std::string tooFew(const char* what, long smallest) {
    return std::string(what) + ": servono almeno " + std::to_string(smallest) + " dati.";
}

}  // namespace

void OrvaApp::withBesideLine(const char* line, void (OrvaApp::*handler)(), void (OrvaApp::*after)()) {
    forms_.setCaption(line, "");
    // The line's figures go with its text: the report's values of a run
    // that faults hold no p of an older run either.
    const std::string_view l = line;
    if (l == chi2::kP) beside_.chi2P.reset();
    if (l == wtest::kP) beside_.wP.reset();
    if (l == dprime::kP) beside_.dPrime.reset();
    if (l == skewness::kPGamma1) {
        beside_.gamma1P.reset();
        beside_.gamma2P.reset();
    }
    (this->*handler)();
    (this->*after)();
    showNormalityNote();
}

// The events the tables wire to a panel's handler with its convenience.
void OrvaApp::Label2_ClickBeside(int index) {
    Label2_Click(index);
    besideSubMenu(index);
}
void OrvaApp::Command1_ClickBeside() { withBesideLine(chi2::kP, &OrvaApp::Command1_Click, &OrvaApp::besideChi2); }
void OrvaApp::Command2_ClickBeside() { withBesideLine(wtest::kP, &OrvaApp::Command2_Click, &OrvaApp::besideW); }
void OrvaApp::Command3_ClickBeside() { withBesideLine(dprime::kP, &OrvaApp::Command3_Click, &OrvaApp::besideDPrimo); }
void OrvaApp::Command4_ClickBeside() {
    forms_.setCaption(skewness::kPGamma2, "");
    withBesideLine(skewness::kPGamma1, &OrvaApp::Command4_Click, &OrvaApp::besideGamma);
}
void OrvaApp::Command6_ClickBeside() {
    Command6_Click();
    showNormalityNote();
}

// Each line speaks of the statistic its panel has just computed (the panel's
// record, app/panel_figures.h): a run the panel refused (too few or equal
// values) has none, and so no p.

void OrvaApp::besideChi2() {
    const auto& figures = figures_.chiSquare;
    if (!figures || !figures->statistic || !figures->df) return;
    // The statistic as the panel computed it, not its field's three
    // decimals (a small statistic would lose most of its digits), with the
    // panel's degrees of freedom.
    const std::int16_t df = *figures->df;
    const PValue p = chiSquareP(*figures->statistic, df);
    beside_.chi2P = p.p;
    if (p.p)
        forms_.setCaption(chi2::kP, pText(*p.p) + " (χ² con " + std::to_string(df) + " gradi di libertà)");
    else
        forms_.setCaption(chi2::kP, "p: con meno di 3 classi non si calcola.");
    if (p.p && df <= 30)
        noteNormality("del CHI2", forms_.text(chi2::kVerdict).find("NON corrisponde") != std::string::npos);
}

void OrvaApp::besideW() {
    if (!figures_.w || !figures_.w->statistic) return;
    const long n = std::lround(st_.NumDati);
    const PValue p = shapiroWilkP(*figures_.w->statistic, n);
    beside_.wP = p.p;
    if (p.p) forms_.setCaption(wtest::kP, pText(*p.p) + " (Royston 1995)");
    if (!forms_.text(wtest::kVerdict).empty())
        noteNormality("del W", forms_.text(wtest::kVerdict).find("NON Normale") != std::string::npos);
}

void OrvaApp::besideDPrimo() {
    if (!figures_.dPrime || !figures_.dPrime->statistic) return;
    const DPrimeP p = dPrimeP(*figures_.dPrime->statistic, std::lround(st_.NumDati));
    if (!p.range) return;
    beside_.dPrime = p.range;
    forms_.setCaption(dprime::kP, std::string("Al 5% (a due code) la normalità ") +
                                      (p.range->normal ? "non è rifiutata" : "è RIFIUTATA") + ": " +
                                      rangeText(*p.range) + " dai punti simulati della tabella.");
    noteNormality("del D'", !p.range->normal);
}

void OrvaApp::besideGamma() {
    if (!figures_.shape || !figures_.shape->gamma1 || !figures_.shape->gamma2) return;
    const long n = std::lround(st_.NumDati);
    const PValue p1 = skewnessP(*figures_.shape->gamma1, n);
    const PValue p2 = kurtosisP(*figures_.shape->gamma2, n);
    beside_.gamma1P = p1.p;
    beside_.gamma2P = p2.p;
    forms_.setCaption(skewness::kPGamma1, p1.p ? pText(*p1.p) + " per γ1 (D'Agostino 1970, a due code)"
                                               : tooFew("p per γ1", kSkewnessSmallestN));
    forms_.setCaption(skewness::kPGamma2, p2.p ? pText(*p2.p) + " per γ2 (Anscombe e Glynn 1983, a due code)"
                                               : tooFew("p per γ2", kKurtosisSmallestN));
    noteNormality("di asimmetria e curtosi",
                  forms_.text(skewness::kSymmetry).find("RIGETTARE") != std::string::npos ||
                      forms_.text(skewness::kKurtosis).find("RIGETTARE") != std::string::npos);
}

void OrvaApp::clearBesideLines() {
    for (const char* line : {chi2::kP, wtest::kP, dprime::kP, skewness::kPGamma1, skewness::kPGamma2})
        forms_.setCaption(line, "");
    beside_ = {};
    showNormalityNote();
}

void OrvaApp::noteNormality(const std::string& test, bool rejected) {
    if (rejectedRevision_ != dataRevision_) {
        rejectedBy_.clear();
        rejectedRevision_ = dataRevision_;
    }
    const auto it = std::find(rejectedBy_.begin(), rejectedBy_.end(), test);
    if (rejected && it == rejectedBy_.end()) rejectedBy_.push_back(test);
    if (!rejected && it != rejectedBy_.end()) rejectedBy_.erase(it);
}

void OrvaApp::showNormalityNote() {
    const bool current = rejectedRevision_ == dataRevision_ && !rejectedBy_.empty();
    if (current) {
        std::string tests;
        for (std::size_t i = 0; i < rejectedBy_.size(); ++i)
            tests += (i == 0 ? "" : i + 1 == rejectedBy_.size() ? " e " : ", ") + rejectedBy_[i];
        forms_.setCaption(limits::kNormalityNote,
                          "Il test " + tests +
                              " ha rifiutato la normalità di questi dati: i limiti della "
                              "distribuzione normale possono non valere. Vedere i limiti della distribuzione Johnson.");
    }
    forms_.setVisible(limits::kNormalityNote, current);
}

}  // namespace orva
