#include "app/tolerance_controller.h"

#include <cmath>

#include "app/bootstrap_fields.h"
#include "app/fitted_source.h"
#include "app/forms.h"
#include "app/identification_controller.h"
#include "app/orva_app.h"
#include "app/number_fields.h"
#include "core/typed_number.h"
#include "capability/figure_text.h"
#include "capability/johnson_search.h"
#include "charts/tolerance_chart.h"
#include "core/fault.h"

namespace orva {

namespace tolleranza {

std::string field(const char* array, int index) { return std::string(kWindow) + "." + ctl(array, index); }

}  // namespace tolleranza

using namespace tolleranza;

namespace {

// ---- the sentences of the typed reasons ------------------------------------------------

std::string inputSentence(ToleranceInputProblem p) {
    using P = ToleranceInputProblem;
    switch (p) {
        case P::NoValues: return "Nessun dato: aprire prima un file di dati (File, Open).";
        case P::CoverageOutOfRange:
            return "La copertura P deve essere compresa tra 0 e 100, estremi esclusi, e non troppo vicina a 100.";
        case P::ConfidenceOutOfRange:
            return "Il livello di confidenza C deve essere compreso tra 0 e 100, estremi esclusi, e non troppo vicino "
                   "a 100.";
        case P::NoSpread:
            return "Servono almeno due valori diversi: con deviazione standard nulla i limiti non si possono calcolare.";
    }
    return {};
}

std::string percentText(double v) { return significantText(v, 6) + "%"; }

std::string refusalSentence(const ToleranceRefusal& r, const ToleranceResult& result) {
    switch (r.reason) {
        case ToleranceMethodProblem::TooFewForOrderStatistics:
            return "Con " + std::to_string(result.n) + " valori nessuna coppia di valori ordinati contiene il " +
                   percentText(result.coveragePercent) + " della popolazione con confidenza " +
                   percentText(result.confidencePercent) + ": servono almeno " + std::to_string(r.valuesNeeded) +
                   " valori.";
        case ToleranceMethodProblem::TooFewForJohnsonSearch:
            return "La ricerca della distribuzione di Johnson richiede almeno " + std::to_string(r.valuesNeeded) +
                   " valori.";
        case ToleranceMethodProblem::NoFit:
            return "Nessun valore di z da 0.25 a 1.25 dà una distribuzione di Johnson valida per questi dati.";
        case ToleranceMethodProblem::NoFitOnSamples:
            return "Nessuno dei campioni del bootstrap si è potuto riadattare: limiti non disponibili.";
    }
    return {};
}

// What the parametric bootstrap did, under its limits.
std::string bootstrapNote(const ParametricTolerance& p, const ToleranceResult& r, const std::string& fit) {
    std::string note = "Bootstrap parametrico: " + std::to_string(r.resamples) + " campioni di " + std::to_string(r.n) +
                       " valori dalla distribuzione " + fit + ", ciascuno riadattato (seme " + std::to_string(r.seed) +
                       ").";
    if (r.sides == ToleranceSides::Two)
        note += " Bilaterali: due limiti unilaterali per il " + percentText((100 + r.coveragePercent) / 2) +
                " ciascuno (copertura conservativa).";
    if (p.failed > 0)
        note += " " + std::to_string(p.failed) + " campioni senza adattamento sono stati esclusi.";
    return note;
}

std::string valueText(double v) { return significantText(v, 7); }

Json interval(double lower, double upper) { return Json{{"lower", lower}, {"upper", upper}}; }

}  // namespace

ToleranceController::ToleranceController(OrvaApp& app) : AnalysisController(app) {}
ToleranceController::~ToleranceController() = default;

std::vector<ReportOption> ToleranceController::reportOptions() {
    std::vector<ReportOption> options{
        {"--tolerance", "P,C[,SIDES]",
         "anche gli intervalli di tolleranza (finestra del menu Analisi): copertura P % e confidenza C %, "
         "SIDES 1 (unilaterali) o 2 (bilaterali, se omesso)",
         [](const std::string& text) -> std::string {
             // Two or three comma-separated numbers, the third 1 or 2.
             std::vector<std::string> parts;
             std::string::size_type from = 0;
             for (;;) {
                 const auto comma = text.find(',', from);
                 parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
                 if (comma == std::string::npos) break;
                 from = comma + 1;
             }
             const std::string wrong = "«" + text + "» non è della forma P,C oppure P,C,SIDES";
             if (parts.size() < 2 || parts.size() > 3) return wrong;
             for (const std::string& p : parts) {
                 double v = 0;
                 if (readTypedNumber(p, v) != TypedNumber::Number) return wrong;
             }
             if (parts.size() == 3) {
                 double sides = 0;
                 readTypedNumber(parts[2], sides);
                 if (sides != 1 && sides != 2) return "SIDES in «" + text + "» deve essere 1 o 2";
             }
             return {};
         }}};
    for (ReportOption& o : bootstrapReportOptions()) options.push_back(std::move(o));
    return options;
}

// ---- the controls ---------------------------------------------------------------------------

void ToleranceController::declare(Forms& f) {
    declareWindow(f, 16500, 10800);  // twips: 1100 by 720 pixels at 96 dpi
    auto add = [&](std::string name, ControlKind kind, std::string caption, bool readOnly = true,
                   std::string text = {}) {
        declareControl(f, std::move(name), kind, std::move(caption), readOnly, std::move(text));
    };
    auto fields = [&](const char* array, std::initializer_list<const char*> captions) {
        int i = 0;
        for (const char* caption : captions) add(field(array, i++), ControlKind::Text, caption);
    };

    add(field(kInput, kCoverage), ControlKind::Text, "Copertura P (% della popolazione):", false, "99");
    add(field(kInput, kConfidence), ControlKind::Text, "Livello di confidenza C %:", false, "95");
    add(kOneSided, ControlKind::Check, "Limiti unilaterali (inferiore e superiore, ciascuno da solo)", false);
    add(field(kInput, kResamples), ControlKind::Text, "Ricampionamenti B (bootstrap):", false, defaultResamplesText());
    add(field(kInput, kSeed), ControlKind::Text, "Seme del bootstrap:", false, defaultSeedText());
    add(kCalcola, ControlKind::Button, "Calcola");
    add(kOutcomeField, ControlKind::Text, "Esito:");

    fields(kNormalArray, {"Normale, fattore k:", "Normale, limite inferiore:", "Normale, limite superiore:"});
    fields(kNonparametricArray,
           {"Non parametrico, ranghi:", "Non parametrico, limite inferiore:", "Non parametrico, limite superiore:",
            "Non parametrico, confidenza raggiunta:", "Non parametrico, nota:"});
    fields(kJohnsonArray, {"Johnson, famiglia:", "Johnson, limite inferiore:", "Johnson, limite superiore:",
                           "Johnson, nota:"});
    fields(kBestFitArray, {"Distribuzione identificata:", "Distribuzione identificata, limite inferiore:",
                           "Distribuzione identificata, limite superiore:", "Distribuzione identificata, nota:"});
    bindCalcola(f);
}

// ---- Calcola --------------------------------------------------------------------------------

std::optional<ToleranceInput> ToleranceController::input() {
    FaultScope scope("CalcolaTolleranza");
    Forms& f = app_.forms();
    ToleranceInput in;
    std::string problem;
    // `what` as it starts a sentence, and as it follows "Indicare".
    auto read = [&](int index, const char* what, const char* indicare, double& into) {
        const std::string& text = f.text(field(kInput, index));
        if (!problem.empty()) return;
        switch (readTypedNumber(text, into)) {
            case TypedNumber::Number: break;
            case TypedNumber::Empty: problem = std::string("Indicare ") + indicare + "."; break;
            case TypedNumber::NotANumber: problem = notANumberSentence(what, text); break;
        }
    };
    read(kCoverage, "La copertura P", "la copertura P", in.coveragePercent);
    read(kConfidence, "Il livello di confidenza C", "il livello di confidenza C", in.confidencePercent);
    if (problem.empty())
        problem = readBootstrapPlan(f.text(field(kInput, kResamples)), f.text(field(kInput, kSeed)), in.plan);
    in.sides = f.value(kOneSided) == 1 ? ToleranceSides::One : ToleranceSides::Two;
    in.values.assign(app_.values().begin(), app_.values().end());
    if (problem.empty())
        if (const auto p = toleranceInputProblem(in)) problem = inputSentence(*p);
    if (!problem.empty()) {
        f.setText(kOutcomeField, problem);
        return std::nullopt;
    }
    if (const auto* source = app_.analysis<FittedDistributionSource>()) in.bestFit = source->bestFit();
    return in;
}

std::unique_ptr<AnalysisJob> ToleranceController::start() {
    std::optional<ToleranceInput> in = input();
    if (!in) return nullptr;
    const unsigned long revision = app_.dataRevision();
    return makeJob<ToleranceInput, ToleranceResult>(
        std::move(*in), [](const ToleranceInput& input, Progress& progress) { return runToleranceStudy(input, progress); },
        [this, revision](const ToleranceInput& input, const ToleranceResult& r) {
            shownValues_ = input.values;
            show(r, revision);
        });
}

void ToleranceController::clearResult() {
    result_.reset();
    shownValues_.clear();
    chart_.Pulisci();
}

void ToleranceController::cancelled() { app_.forms().setText(kOutcomeField, "Calcolo annullato."); }

void ToleranceController::show(const ToleranceResult& r, unsigned long dataRevision) {
    FaultScope scope("CalcolaTolleranza");
    Forms& f = app_.forms();
    if (dataChangedSince(dataRevision, kOutcomeField)) return;
    auto set = [&](const char* array, int index, const std::string& text) { f.setText(field(array, index), text); };
    auto none = [&](const char* array, int count, const std::string& note) {
        for (int i = 0; i + 1 < count; ++i) set(array, i, "—");
        set(array, count - 1, note);
    };

    set(kNormalArray, kK, fixedText(r.normal->k, 4));
    set(kNormalArray, kNormalLower, valueText(r.normal->lower));
    set(kNormalArray, kNormalUpper, valueText(r.normal->upper));

    if (r.nonparametric) {
        const NonparametricTolerance& np = *r.nonparametric;
        set(kNonparametricArray, kRanks,
            "x(" + std::to_string(np.lowerRank) + ") – x(" + std::to_string(np.upperRank) + ")");
        set(kNonparametricArray, kNpLower, valueText(np.lower));
        set(kNonparametricArray, kNpUpper, valueText(np.upper));
        set(kNonparametricArray, kAchieved, fixedText(np.achievedConfidence * 100, 2) + "%");
        set(kNonparametricArray, kNpNote, "");
    } else {
        none(kNonparametricArray, kNonparametrics, refusalSentence(*r.nonparametricProblem, r));
    }

    if (r.johnson) {
        const std::string family = johnsonFamilyName(r.johnsonFit->family);
        set(kJohnsonArray, kJohnsonFamily, family);
        set(kJohnsonArray, kJohnsonLower, valueText(r.johnson->lower));
        set(kJohnsonArray, kJohnsonUpper, valueText(r.johnson->upper));
        set(kJohnsonArray, kJohnsonNote, bootstrapNote(*r.johnson, r, "di Johnson " + family + " adattata"));
    } else {
        none(kJohnsonArray, kJohnsons, refusalSentence(*r.johnsonProblem, r));
    }

    if (r.bestFit) {
        const std::string name = identificazione::fittedDistributionName(r.bestFit->distribution);
        set(kBestFitArray, kBestName, name);
        set(kBestFitArray, kBestLower, valueText(r.bestFit->lower));
        set(kBestFitArray, kBestUpper, valueText(r.bestFit->upper));
        set(kBestFitArray, kBestNote, bootstrapNote(*r.bestFit, r, name + " identificata"));
    } else if (r.bestFitProblem) {
        none(kBestFitArray, kBestFits, refusalSentence(*r.bestFitProblem, r));
    } else {
        none(kBestFitArray, kBestFits,
             "Nessuna distribuzione identificata: la finestra «Identificazione della distribuzione» la fornisce.");
    }

    f.setText(kOutcomeField,
              std::string(r.sides == ToleranceSides::Two ? "Limiti bilaterali" : "Limiti unilaterali") +
                  " per almeno il " + percentText(r.coveragePercent) + " della popolazione con confidenza " +
                  percentText(r.confidencePercent) + ", da " + std::to_string(r.n) + " valori" +
                  (r.sides == ToleranceSides::One ? " (ciascun limite da solo)." : "."));
    result_ = r;
    resultShown();
    draw();
}

void ToleranceController::draw() {
    const ToleranceResult& r = *result_;
    drawToleranceChart(r, shownValues_, r.bestFit ? identificazione::fittedDistributionName(r.bestFit->distribution) : "",
                       chart_);
}

void ToleranceController::setChartSize(float widthTwips, float heightTwips) {
    if (resizeChart(chart_, widthTwips, heightTwips) && result_) draw();
}

// ---- the report ---------------------------------------------------------------------------

bool ToleranceController::inReport(const ReportActions& run) const { return run.option("--tolerance") != nullptr; }

void ToleranceController::reportStep(ReportActions& run) {
    const std::string& given = *run.option("--tolerance");
    const auto first = given.find(',');
    const auto second = given.find(',', first + 1);
    run.open();
    run.type(field(kInput, kCoverage), given.substr(0, first));
    run.type(field(kInput, kConfidence),
             given.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    double sides = 2;
    if (second != std::string::npos) readTypedNumber(given.substr(second + 1), sides);
    run.tick(kOneSided, sides == 1);
    typeBootstrapOptions(run, field(kInput, kResamples), field(kInput, kSeed));
    run.click(kCalcola);
}

Json ToleranceController::values() const {
    if (!result_) return nullptr;
    const ToleranceResult& r = *result_;
    Json v{{"coverage", r.coveragePercent},
           {"confidence", r.confidencePercent},
           {"sides", r.sides == ToleranceSides::Two ? 2 : 1},
           {"normal", Json{{"k", r.normal->k}, {"lower", r.normal->lower}, {"upper", r.normal->upper}}}};
    if (r.nonparametric) {
        const NonparametricTolerance& np = *r.nonparametric;
        v["nonparametric"] = Json{{"lower_rank", np.lowerRank},
                                  {"upper_rank", np.upperRank},
                                  {"lower", np.lower},
                                  {"upper", np.upper},
                                  {"achieved_confidence", np.achievedConfidence * 100}};
    } else {
        v["nonparametric"] = nullptr;
    }
    if (r.johnson) {
        v["johnson"] = interval(r.johnson->lower, r.johnson->upper);
        v["johnson"]["family"] = johnsonFamilyName(r.johnsonFit->family);
    } else {
        v["johnson"] = nullptr;
    }
    if (r.bestFit) {
        v["best_fit"] = Json{{"distribution", r.bestFit->distribution}, {"lower", r.bestFit->lower},
                             {"upper", r.bestFit->upper}};
    } else {
        v["best_fit"] = nullptr;
    }
    v["B"] = r.resamples;
    v["seed"] = r.seed;
    return v;
}

}  // namespace orva
