// A user at the window doing what `orva report` does: File, Open, then each
// panel of the analysis menu in turn, every click and every field typed one
// event of its own; what each panel then shows, its faults, and the charts
// drawn.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/capability_controller.h"
#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/orva_app.h"
#include "app/skewness_controls.h"
#include "charts/chart_record.h"
#include "core/numeric.h"
#include "report_json.h"

namespace orva::test {

using Typed = std::optional<std::string>;

// What the user types, and the same as options of the report.
struct Inputs {
    Typed classes = {}, lsl = {}, usl = {}, wLevel = {}, sbEps = {}, sbLam = {}, slEps = {}, suGamma = {}, suEta = {},
        confidence = {}, population = {};
    bool sbEstimate = false;  // "Stima ε e λ" before the SB fit

    std::string options() const {
        std::string o;
        auto add = [&](const char* flag, const Typed& v) {
            if (v) o += std::string(" ") + flag + " " + *v;
        };
        add("--classes", classes);
        add("--lsl", lsl);
        add("--usl", usl);
        add("--w-level", wLevel);
        add("--sb-eps", sbEps);
        add("--sb-lam", sbLam);
        add("--sl-eps", slEps);
        add("--su-gamma", suGamma);
        add("--su-eta", suEta);
        add("--confidence", confidence);
        add("--population", population);
        if (sbEstimate) o += " --sb-estimate";
        return o;
    }
};

// What a panel showed after a step of the user's, and the faults met in it.
struct Seen {
    nlohmann::json fields;
    std::string error;
};

// A user at the window: File, Open, then each panel of the analysis menu in
// turn, every click and every field typed one event of its own.
class User {
public:
    User(const std::string& file, const Inputs& in) : in_(in) { app_.Open_Click(file); }

    std::map<std::string, Seen> runEveryPanel() {
        std::map<std::string, Seen> seen;
        auto step = [&](const char* key, const char* panel, const std::function<void()>& actions) {
            error_.clear();
            const unsigned long drawn = app_.chartSurface().revision();
            actions();
            seen[key] = {panelFields(f_, panel), error_};
            if (app_.chartSurface().revision() != drawn) charts_[key] = recordOf(key, app_.chartSurface());
        };
        step("chi2", chi2::kFrame, [&] {
            click(submenu::kChi2);
            type(chi2::kClasses, in_.classes);
            type(chi2::kLsl, in_.lsl);
            type(chi2::kUsl, in_.usl);
            click(chi2::kStart);
        });
        step("w", wtest::kFrame, [&] {
            click(submenu::kW);
            type(wtest::kLevel, in_.wLevel.value_or("95"));
            click(wtest::kStart);
        });
        step("dprime", dprime::kFrame, [&] {
            click(submenu::kDPrime);
            click(dprime::kStart);
        });
        step("skewness", skewness::kFrame, [&] {
            click(submenu::kSkewness);
            click(skewness::kStart);
        });
        step("johnson", johnson::kFrame, [&] {
            click(submenu::kJohnson);
            type(johnson::kClasses, plainText(app_.state().NumClassi));
            type(johnson::kLsl, in_.lsl);
            type(johnson::kUsl, in_.usl);
            click(johnson::kStart);
        });
        const std::string family = app_.state().JohnsonScelta;
        if (family == "SB") {
            step("johnson_fit", sb::kFrame, [&] {
                type(sb::kEps, in_.sbEps.value_or(""));
                type(sb::kLam, in_.sbLam.value_or(""));
                if (in_.sbEstimate) click(sb::kEstimate);
                click(sb::kFit);
            });
        } else if (family == "SU") {
            step("johnson_fit", su::kFrame, [&] {
                // Without γ or η, "Calcola γ e η" first.
                if (!in_.suGamma || !in_.suEta) click(su::kSolve);
                type(su::kGam, in_.suGamma);
                type(su::kEta, in_.suEta);
                click(su::kFit);
            });
        } else if (family == "SL") {
            step("johnson_fit", sl::kFrame, [&] {
                type(sl::kEps, in_.slEps.value_or(""));
                click(sl::kFit);
            });
        }
        step("limits_normal", limits::kFrame, [&] {
            click(submenu::kLimits);
            type(limits::kConfidence, in_.confidence.value_or("95"));
            type(limits::kPopulation, in_.population.value_or("95"));
            type(limits::kLsl, in_.lsl);
            type(limits::kUsl, in_.usl);
            click(limits::kNormal);
        });
        step("limits_johnson", limits::kFrame, [&] { click(limits::kJohnson); });
        return seen;
    }

    // The menu "Analisi", "Capacità di processo…": the limits, the target
    // and the level typed, then "Calcola"; its chart as its window shows it.
    void runCapability(const Typed& target) {
        using namespace capacita;
        CapabilityController& capability = *app_.analysis<CapabilityController>();
        const unsigned long drawn = capability.chart()->revision();
        event("capability", [&] { capability.open(); });
        type(field(kInput, kLsl), in_.lsl.value_or(""));
        type(field(kInput, kUsl), in_.usl.value_or(""));
        type(field(kInput, kTarget), target.value_or(""));
        type(field(kInput, kConfidence), in_.confidence.value_or("95"));
        click(kCalcola);
        if (capability.chart()->revision() != drawn)
            charts_["capability"] = resultRecordOf("capability", *capability.chart());
    }

    // "Grafica le distribuzioni" ticked in the confidence-limit panel, with
    // its margin as it stands.
    void drawTheLimits() {
        const unsigned long drawn = app_.chartSurface().revision();
        event(limits::kChart, [&] { f_.setValue(limits::kChart, 1); });
        if (app_.chartSurface().revision() != drawn) charts_["limits"] = recordOf("limits", app_.chartSurface());
    }

    const OrvaApp& app() const { return app_; }
    // The charts drawn, each as the chart window showed it after its step.
    const std::map<std::string, ChartRecord>& charts() const { return charts_; }

private:
    void event(const std::string& control, const std::function<void()>& action) {
        app_.clearMessage();
        // A fault, or a refusal the window shows in a message box.
        if (!app_.event(app_.faultContext(control), action) || !app_.lastMessage().empty())
            error_ += (error_.empty() ? "" : "\n") + app_.lastMessage();
    }
    void click(const std::string& control) {
        event(control, [&] { f_.click(control); });
    }
    void type(const std::string& field, const Typed& text) {
        if (text) event(field, [&] { f_.setText(field, *text); });
    }

    Inputs in_;
    OrvaApp app_;
    Forms& f_ = app_.forms();
    std::string error_;
    std::map<std::string, ChartRecord> charts_;
};

}  // namespace orva::test
