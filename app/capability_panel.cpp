// The window "Capacità di processo" (Form9): opening it from the menu
// "Analisi", reading its fields, and writing the figures of a study into them.
// Bad input writes one sentence into the outcome field and changes nothing
// else; the figures of the last study stay until the next one is shown.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/capability_controls.h"
#include "app/orva_app.h"
#include "capability/figure_text.h"
#include "charts/capability_chart.h"
#include "core/numeric.h"

namespace orva {

namespace {

using namespace capacita;

// A number as typed into one of the window's fields: blanks around it are
// allowed, nothing else; "." is the decimal point as everywhere in the program.
enum class Typed { Empty, Number, NotANumber };

Typed readTyped(const std::string& text, double& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return Typed::Empty;
    const auto last = text.find_last_not_of(" \t");
    std::string_view s(text.data() + first, last - first + 1);
    if (s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(value)) return Typed::NotANumber;
    return Typed::Number;
}

std::string notANumber(const char* what, const std::string& text) {
    std::string sentence = std::string(what) + " non è un numero: \"" + text + "\".";
    if (text.find(',') != std::string::npos) sentence += " Usare il punto come separatore decimale.";
    return sentence;
}

std::string indexText(double v) { return fixedText(v, 3); }
std::string ppmText(double v) { return fixedText(v, 2); }
std::string parameterText(double v) { return significantText(v, 7); }
std::string pText(double p) { return p < 0.0001 ? "< 0.0001" : fixedText(p, 4); }

std::string intervalText(const std::optional<Interval>& i) {
    return i ? fixedText(i->lower, 3) + " – " + fixedText(i->upper, 3) : "—";
}

}  // namespace

// ---- opening --------------------------------------------------------------------

void OrvaApp::Capacita_Click() {
    FaultScope scope("Capacita_Click");
    const bool opening = !(forms_.exists(kWindow) && forms_.visible(kWindow));
    forms_.touchWindow(kWindow);
    if (opening) {
        // The limits in force; none while both are still 0, as before any was given.
        const bool none = st_.LimInfSpec == 0 && st_.LimSupSpec == 0;
        forms_.setText(field(kInput, kLsl), none ? "" : plainText(st_.LimInfSpec));
        forms_.setText(field(kInput, kUsl), none ? "" : plainText(st_.LimSupSpec));
    }
    forms_.setVisible(kWindow, true);
    forms_.bringToFront(kWindow);
}

// ---- the Johnson panel's fit --------------------------------------------------------

std::optional<JohnsonParams> OrvaApp::panelJohnsonFit() const {
    const std::string& family = st_.JohnsonScelta;
    auto shows = [&](const char* control, double v) { return forms_.text(control) == patternText(v, 3); };
    JohnsonParams p{JohnsonFamily::SB, st_.Eps, st_.Lam, st_.Gam, st_.Eta};
    if (family == "SB") {
        // The SB fit writes EPS, LAM, ETA and GAM into Text6(0) to Text6(3).
        if (shows("Text6(0)", st_.Eps) && shows("Text6(1)", st_.Lam) && shows("Text6(2)", st_.Eta) &&
            shows("Text6(3)", st_.Gam))
            return p;
    } else if (family == "SU") {
        // The SU fit reads γ and η from Text7(2) and Text7(3) and writes λ and ε into Text7(4) and Text7(5).
        if (readNumber(forms_.text("Text7(2)")) == st_.Gam && readNumber(forms_.text("Text7(3)")) == st_.Eta &&
            shows("Text7(4)", st_.Lam) && shows("Text7(5)", st_.Eps)) {
            p.family = JohnsonFamily::SU;
            return p;
        }
    } else if (family == "SL") {
        // The SL fit writes ε, η and γ into Text8(0) to Text8(2); its z = γ + η·ln(x − ε) is λ = 1.
        if (shows("Text8(0)", st_.Eps) && shows("Text8(1)", st_.Eta) && shows("Text8(2)", st_.Gam)) {
            p.family = JohnsonFamily::SL;
            p.lam = 1;
            return p;
        }
    }
    return std::nullopt;
}

// ---- Calcola ------------------------------------------------------------------------

std::optional<CapabilityInput> OrvaApp::capabilityInput() {
    FaultScope scope("CalcolaCapacita");
    CapabilityInput in;
    std::string problem;
    auto read = [&](int index, const char* what, std::optional<double>& into) {
        double v = 0;
        const std::string& text = forms_.text(field(kInput, index));
        switch (readTyped(text, v)) {
            case Typed::Empty: break;
            case Typed::Number: into = v; break;
            case Typed::NotANumber:
                if (problem.empty()) problem = notANumber(what, text);
                break;
        }
    };
    read(kLsl, "Il limite inferiore di specifica", in.limits.lsl);
    read(kUsl, "Il limite superiore di specifica", in.limits.usl);
    read(kTarget, "Il valore nominale", in.limits.target);
    std::optional<double> confidence;
    read(kConfidence, "Il livello di confidenza", confidence);
    if (problem.empty() && !confidence) problem = "Indicare il livello di confidenza, per esempio 95.";
    in.confidencePercent = confidence.value_or(0);

    const auto n = static_cast<std::size_t>(st_.NumDati);
    in.values.assign(st_.Dati.begin() + 1, st_.Dati.begin() + 1 + static_cast<long>(n));
    if (problem.empty()) problem = capabilityInputProblem(in);
    if (!problem.empty()) {
        forms_.setText(kOutcomeField, problem);
        return std::nullopt;
    }
    in.panelFit = panelJohnsonFit();
    return in;
}

void OrvaApp::showCapability(const CapabilityInput& in, const CapabilityStudy& s) {
    FaultScope scope("CalcolaCapacita");
    // A file opened while the study ran: its figures belong to other data.
    const auto n = static_cast<std::size_t>(st_.NumDati);
    if (n != in.values.size() || !std::equal(in.values.begin(), in.values.end(), st_.Dati.begin() + 1)) {
        forms_.setText(kOutcomeField, "I dati sono cambiati durante il calcolo: premere di nuovo Calcola.");
        return;
    }
    auto set = [&](const char* array, int index, const std::string& text) { forms_.setText(field(array, index), text); };

    set(kSummary, kN, std::to_string(s.n));
    set(kSummary, kMean, significantText(s.sigmas.mean, 8));
    set(kSummary, kSigmaOverall, significantText(s.sigmas.overall, 6));
    set(kSummary, kSigmaWithin, significantText(s.sigmas.within, 6));

    // Cp, its interval, CPL, CPU, Cpk, its interval; then the same for Pp.
    auto indexRows = [&](const IndexPair& pair, int first) {
        set(kIndexArray, first + kCp, orDash(pair.spread, indexText));
        set(kIndexArray, first + kCpInterval, intervalText(pair.spreadInterval));
        set(kIndexArray, first + kCpl, orDash(pair.lower, indexText));
        set(kIndexArray, first + kCpu, orDash(pair.upper, indexText));
        set(kIndexArray, first + kCpk, orDash(pair.centred, indexText));
        set(kIndexArray, first + kCpkInterval, intervalText(pair.centredInterval));
    };
    indexRows(s.indices.within, kCp);
    indexRows(s.indices.overall, kPp);
    set(kIndexArray, kCpm, orDash(s.indices.cpm, indexText));

    auto ppmRows = [&](const Ppm& p, int first) {
        set(kPpmArray, first, orDash(p.below, ppmText));
        set(kPpmArray, first + 1, orDash(p.above, ppmText));
        set(kPpmArray, first + 2, ppmText(p.total));
    };
    ppmRows(s.observed, kObservedBelow);
    ppmRows(s.expectedOverall, kOverallBelow);
    ppmRows(s.expectedWithin, kWithinBelow);

    if (s.ad) {
        set(kNormalityArray, kA2, fixedText(s.ad->A2, 4));
        set(kNormalityArray, kA2Adjusted, fixedText(s.ad->A2adjusted, 4));
        set(kNormalityArray, kAdP, pText(s.ad->p));
        set(kNormalityArray, kAdVerdict,
            s.ad->p >= 0.05
                ? "Normalità non rifiutata al 5% (p ≥ 0.05): valgono gli indici della distribuzione normale."
                : "Normalità rifiutata al 5% (p < 0.05): valgono gli indici della distribuzione di Johnson.");
    } else {
        for (const int i : {kA2, kA2Adjusted, kAdP}) set(kNormalityArray, i, "—");
        set(kNormalityArray, kAdVerdict, s.adNote);
    }

    auto johnsonColumn = [&](const char* array, const std::optional<JohnsonColumn>& c, const std::string& note) {
        if (!c) {
            for (int i = 0; i < kJohnsonNote; ++i) set(array, i, "—");
            set(array, kJohnsonNote, note);
            return;
        }
        set(array, kFamily, johnsonFamilyName(c->params.family));
        set(array, kEps, parameterText(c->params.eps));
        set(array, kLam, parameterText(c->params.lam));
        set(array, kGam, parameterText(c->params.gam));
        set(array, kEta, parameterText(c->params.eta));
        set(array, kZ, c->z ? fixedText(*c->z, 2) : "—");
        set(array, kJohnsonAdP, c->ad ? pText(c->ad->p) : "—");
        set(array, kJohnsonBelow, orDash(c->capability.expected.below, ppmText));
        set(array, kJohnsonAbove, orDash(c->capability.expected.above, ppmText));
        set(array, kJohnsonTotal, ppmText(c->capability.expected.total));
        set(array, kJohnsonPp, orDash(c->capability.pp, indexText));
        set(array, kJohnsonPpk, orDash(c->capability.ppk, indexText));
        // λ of an SL is its direction: say which form it is.
        std::string shown = note;
        if (c->params.family == JohnsonFamily::SL)
            shown = (c->params.lam > 0 ? "SL: z = γ + η·ln(x − ε)" : "SL con la coda a sinistra: z = γ − η·ln(ε − x)") +
                    std::string(note.empty() ? "" : " ") + note;
        set(array, kJohnsonNote, shown);
    };
    johnsonColumn(kAutomatic, s.johnson, s.johnsonNote);
    johnsonColumn(kPanel, s.panel, s.panelNote);

    forms_.setText(kOutcomeField, "Calcolo eseguito su " + std::to_string(s.n) + " valori; intervalli di confidenza al " +
                                      significantText(s.confidencePercent, 6) + "%.");
    capability_ = s;
    drawCapabilityChart(s, capabilityChart_);
}

void OrvaApp::CalcolaCapacita_Click() {
    const std::optional<CapabilityInput> in = capabilityInput();
    if (in) showCapability(*in, runCapabilityStudy(*in));
}

void OrvaApp::setCapabilityChartSize(float widthTwips, float heightTwips) {
    if (capabilityChart_.LarghezzaGrafici() == widthTwips && capabilityChart_.AltezzaGrafici() == heightTwips) return;
    capabilityChart_.setOuterSize(widthTwips, heightTwips);
    if (capability_) drawCapabilityChart(*capability_, capabilityChart_);
}

}  // namespace orva
