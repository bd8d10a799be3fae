#include "app/bootstrap_column.h"

#include "app/bootstrap_fields.h"
#include "app/capability_controller.h"
#include "app/fitted_source.h"
#include "app/forms.h"
#include "app/identification_controller.h"
#include "app/orva_app.h"
#include "bootstrap/capability_intervals.h"
#include "capability/figure_text.h"
#include "capability/johnson_search.h"

namespace orva {

namespace {

std::string intervalText(const std::optional<BootstrapInterval>& i, int decimals) {
    return i ? fixedText(i->lower, decimals) + " – " + fixedText(i->upper, decimals) : "—";
}

Json intervalJson(const std::optional<BootstrapInterval>& i) {
    return i ? Json::array({i->lower, i->upper}) : Json(nullptr);
}

Json intervalsJson(const std::optional<BootstrapIntervals>& b) {
    if (!b) return nullptr;
    return Json{{"percentile", intervalJson(b->percentile)}, {"bca", intervalJson(b->bca)}};
}

Json fitJson(const FitBootstrap& f) {
    if (!f.intervals) return nullptr;
    return Json{{"Ppk_ci", intervalsJson(f.intervals->ppk)}, {"ppm_expected_ci", intervalsJson(f.intervals->ppmExpected)}};
}

std::string problemSentence(FitBootstrapProblem p) {
    switch (p) {
        case FitBootstrapProblem::TooFewValues:
            return "la ricerca della distribuzione di Johnson richiede almeno " +
                   std::to_string(kMinValuesJohnsonSearch) + " valori";
        case FitBootstrapProblem::NoFit: return "nessuna distribuzione della famiglia si adatta ai valori";
    }
    return {};
}

// What a fit's intervals leave out: the resamples without a refit, and why
// BCa is missing.
std::string fitNote(const std::string& name, const FitBootstrap& f) {
    if (!f.intervals) return name + ": " + problemSentence(*f.problem) + ".";
    const BootstrapIntervals& ppm = f.intervals->ppmExpected;
    std::string note;
    if (ppm.failed > 0)
        note += name + ": " + std::to_string(ppm.failed) + " ricampionamenti senza adattamento esclusi. ";
    if (ppm.bcaProblem) {
        switch (*ppm.bcaProblem) {
            case BcaProblem::EstimateOutsideReplicates:
                note += name + ": BCa non disponibile, tutti i ricampionamenti da una parte della stima. ";
                break;
            case BcaProblem::AccelerationTooLarge:
                note += name + ": BCa non disponibile, accelerazione troppo grande. ";
                break;
            case BcaProblem::NoJackknife:
                note += name + ": BCa non disponibile, il jackknife non si adatta a tutti i gruppi. ";
                break;
        }
    }
    return note;
}

}  // namespace

std::vector<std::string> BootstrapColumn::rows() const {
    return {"Ppk Johnson, percentili:",         "Ppk Johnson, BCa:",
            "PPM attese Johnson, percentili:",  "PPM attese Johnson, BCa:",
            "Ppk distribuzione scelta, percentili:", "Ppk distribuzione scelta, BCa:",
            "PPM attese distribuzione scelta, percentili:", "PPM attese distribuzione scelta, BCa:"};
}

std::vector<CapabilityColumnInput> BootstrapColumn::inputs() const {
    return {{"Calcola gli intervalli bootstrap (ricampionando i valori, ogni volta riadattati)", "", true},
            {"Ricampionamenti B:", defaultResamplesText(), false},
            {"Seme:", defaultSeedText(), false}};
}

std::optional<CapabilityColumnWork> BootstrapColumn::prepare(const CapabilityInput& input) {
    const Forms& f = app_.forms();
    if (f.value(CapabilityController::columnInput(*this, kOn)) != 1) return std::nullopt;
    CapabilityBootstrapInput in;
    const std::string problem = readBootstrapPlan(f.text(CapabilityController::columnInput(*this, kResamples)),
                                                  f.text(CapabilityController::columnInput(*this, kSeed)), in.plan);
    if (!problem.empty())
        return [problem](const CapabilityInput&, const CapabilityStudy&, Progress&) {
            return CapabilityColumnResult{{}, problem, nullptr};
        };
    in.values = input.values;
    in.limits = input.limits;
    in.confidencePercent = input.confidencePercent;
    if (const auto* source = app_.analysis<FittedDistributionSource>()) in.fitted = source->capabilityFit();
    return [in = std::move(in)](const CapabilityInput&, const CapabilityStudy&, Progress& progress) {
        const CapabilityBootstrap b = bootstrapCapability(in, progress);
        CapabilityColumnResult r;
        r.texts.resize(kRows, "—");
        auto rowsOf = [&](const FitBootstrap& fit, int first) {
            if (!fit.intervals) return;
            if (fit.intervals->ppk) {
                r.texts[first] = intervalText(fit.intervals->ppk->percentile, 3);
                r.texts[first + 1] = intervalText(fit.intervals->ppk->bca, 3);
            }
            r.texts[first + 2] = intervalText(fit.intervals->ppmExpected.percentile, 2);
            r.texts[first + 3] = intervalText(fit.intervals->ppmExpected.bca, 2);
        };
        rowsOf(b.johnson, kJohnsonPpk);
        r.note = std::to_string(b.resamples) + " ricampionamenti, seme " + std::to_string(b.seed) + ", livello " +
                 significantText(b.confidencePercent, 6) + "%. " + fitNote("Johnson", b.johnson);
        if (b.fitted) {
            rowsOf(*b.fitted, kFittedPpk);
            r.note += fitNote(identificazione::fittedDistributionName(in.fitted->name()), *b.fitted);
        } else {
            r.note += "Nessuna distribuzione scelta nella finestra di identificazione.";
        }
        while (!r.note.empty() && r.note.back() == ' ') r.note.pop_back();
        r.values = Json{{"B", b.resamples},
                        {"seed", b.seed},
                        {"johnson", fitJson(b.johnson)},
                        {"fitted", b.fitted ? fitJson(*b.fitted) : Json(nullptr)}};
        if (b.fitted && b.fitted->intervals) r.values["fitted"]["distribution"] = in.fitted->name();
        return r;
    };
}

void BootstrapColumn::reportInputs(ReportActions& run) const {
    if (!run.option("--bootstrap")) return;
    run.tick(CapabilityController::columnInput(*this, kOn), true);
    typeBootstrapOptions(run, CapabilityController::columnInput(*this, kResamples),
                         CapabilityController::columnInput(*this, kSeed));
}

}  // namespace orva
