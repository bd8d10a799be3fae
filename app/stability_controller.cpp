#include "app/stability_controller.h"

#include <cmath>

#include "app/bootstrap_column.h"
#include "app/bootstrap_fields.h"
#include "app/capability_controller.h"
#include "app/forms.h"
#include "app/orva_app.h"
#include "capability/figure_text.h"
#include "charts/stability_chart.h"
#include "core/fault.h"

namespace orva {

namespace stabilita {

std::string field(const char* array, int index) { return std::string(kWindow) + "." + ctl(array, index); }

}  // namespace stabilita

using namespace stabilita;

const char* stabilityRegionName(StabilityRegion r) {
    switch (r) {
        case StabilityRegion::SB: return "SB";
        case StabilityRegion::SL: return "SL";
        case StabilityRegion::SU: return "SU";
        case StabilityRegion::Other: return "other";
    }
    return "";
}

namespace {

std::string shareText(double share) { return fixedText(share * 100, 1) + "%"; }

// "La famiglia SB è scelta nel 93% dei ricampionamenti."
std::string sentence(const StabilityResult& r) {
    const std::string share = significantText(std::round(r.share(r.chosen) * 1000) / 10, 4) + "%";
    if (r.chosen == StabilityRegion::Other)
        return "Il campione cade fuori dalle tre famiglie (area impossibile o fuori dal piano); così il " + share +
               " dei ricampionamenti.";
    return std::string("La famiglia ") + stabilityRegionName(r.chosen) + " è scelta nel " + share +
           " dei ricampionamenti.";
}

std::string problemSentence(StabilityProblem p) {
    switch (p) {
        case StabilityProblem::TooFewValues: return "Servono almeno 2 valori.";
        case StabilityProblem::NoSpread:
            return "Tutti i valori sono uguali: β1 e β2 non esistono e la famiglia non si può scegliere.";
    }
    return {};
}

}  // namespace

StabilityController::StabilityController(OrvaApp& app) : AnalysisController(app) {}
StabilityController::~StabilityController() = default;

std::vector<ReportOption> StabilityController::reportOptions() { return bootstrapReportOptions(); }

void StabilityController::declare(Forms& f) {
    declareWindow(f, 15000, 10500);  // twips: 1000 by 700 pixels at 96 dpi
    auto add = [&](std::string name, ControlKind kind, std::string caption, bool readOnly = true,
                   std::string text = {}) {
        declareControl(f, std::move(name), kind, std::move(caption), readOnly, std::move(text));
    };
    add(field(kInput, kResamples), ControlKind::Text, "Ricampionamenti B:", false, defaultResamplesText());
    add(field(kInput, kSeed), ControlKind::Text, "Seme:", false, defaultSeedText());
    add(kCalcola, ControlKind::Button, "Calcola");
    add(kOutcomeField, ControlKind::Text, "Esito:");
    const char* const figures[] = {"β1 del campione:",
                                   "β2 del campione:",
                                   "Famiglia scelta per il campione:",
                                   "Ricampionamenti in SB:",
                                   "Ricampionamenti in SL:",
                                   "Ricampionamenti in SU:",
                                   "Ricampionamenti fuori dalle tre famiglie:",
                                   "Stabilità:"};
    for (int i = 0; i < kFigures; ++i) add(field(kFigureArray, i), ControlKind::Text, figures[i]);
    bindCalcola(f);
}

void StabilityController::attach() {
    if (auto* capability = app_.analysis<CapabilityController>())
        capability->addColumn(std::make_unique<BootstrapColumn>(app_));
}

std::unique_ptr<AnalysisJob> StabilityController::start() {
    FaultScope scope("CalcolaStabilita");
    Forms& f = app_.forms();
    StabilityInput in;
    std::string problem = readBootstrapPlan(f.text(field(kInput, kResamples)), f.text(field(kInput, kSeed)), in.plan);
    if (problem.empty() && app_.values().empty()) problem = "Nessun dato: aprire prima un file di dati (File, Open).";
    if (!problem.empty()) {
        f.setText(kOutcomeField, problem);
        return nullptr;
    }
    in.values.assign(app_.values().begin(), app_.values().end());
    const unsigned long revision = app_.dataRevision();
    return makeJob<StabilityInput, StabilityOutcome>(
        std::move(in), [](const StabilityInput& input, Progress& progress) { return johnsonStability(input, progress); },
        [this, revision](const StabilityInput&, const StabilityOutcome& o) { show(o, revision); });
}

void StabilityController::clearResult() {
    result_.reset();
    chart_.Pulisci();
}

void StabilityController::cancelled() { app_.forms().setText(kOutcomeField, "Calcolo annullato."); }

void StabilityController::show(const StabilityOutcome& o, unsigned long dataRevision) {
    FaultScope scope("CalcolaStabilita");
    Forms& f = app_.forms();
    if (dataChangedSince(dataRevision, kOutcomeField)) return;
    if (!o.result) {
        f.setText(kOutcomeField, problemSentence(*o.problem));
        return;
    }
    const StabilityResult& r = *o.result;
    auto set = [&](int index, const std::string& text) { f.setText(field(kFigureArray, index), text); };
    set(kBeta1, fixedText(r.sample.beta1, 4));
    set(kBeta2, fixedText(r.sample.beta2, 4));
    set(kChosen, r.chosen == StabilityRegion::Other ? "nessuna" : stabilityRegionName(r.chosen));
    set(kShareSB, shareText(r.share(StabilityRegion::SB)));
    set(kShareSL, shareText(r.share(StabilityRegion::SL)));
    set(kShareSU, shareText(r.share(StabilityRegion::SU)));
    set(kShareOther, shareText(r.share(StabilityRegion::Other)));
    set(kSentence, sentence(r));
    f.setText(kOutcomeField, std::to_string(r.resamples) + " ricampionamenti di " + std::to_string(app_.values().size()) +
                                 " valori, seme " + std::to_string(r.seed) +
                                 "; famiglia di ciascuno con la regola del pannello Johnson.");
    result_ = r;
    resultShown();
    drawStabilityChart(r, chart_);
}

void StabilityController::setChartSize(float widthTwips, float heightTwips) {
    if (resizeChart(chart_, widthTwips, heightTwips) && result_) drawStabilityChart(*result_, chart_);
}

bool StabilityController::inReport(const ReportActions& run) const { return run.option("--bootstrap") != nullptr; }

void StabilityController::reportStep(ReportActions& run) {
    run.open();
    typeBootstrapOptions(run, field(kInput, kResamples), field(kInput, kSeed));
    run.click(kCalcola);
}

Json StabilityController::values() const {
    if (!result_) return nullptr;
    const StabilityResult& r = *result_;
    return Json{{"B", r.resamples},
                {"seed", r.seed},
                {"shares",
                 Json{{"SB", r.share(StabilityRegion::SB)},
                      {"SU", r.share(StabilityRegion::SU)},
                      {"SL", r.share(StabilityRegion::SL)},
                      {"other", r.share(StabilityRegion::Other)}}},
                {"chosen", stabilityRegionName(r.chosen)},
                {"share_chosen", r.share(r.chosen)},
                {"beta1", r.sample.beta1},
                {"beta2", r.sample.beta2}};
}

}  // namespace orva
