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
#include "app/orva_app.h"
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
        step("chi2", "Frame3", [&] {
            click("Label2(0)");
            type("Text1(0)", in_.classes);
            type("Text1(7)", in_.lsl);
            type("Text1(8)", in_.usl);
            click("Command1");
        });
        step("w", "Frame4", [&] {
            click("Label2(1)");
            type("Text2(1)", in_.wLevel.value_or("95"));
            click("Command2");
        });
        step("dprime", "Frame5", [&] {
            click("Label2(2)");
            click("Command3");
        });
        step("skewness", "Frame6", [&] {
            click("Label2(3)");
            click("Command4");
        });
        step("johnson", "Frame7", [&] {
            click("Label2(4)");
            type("Text5(1)", plainText(app_.state().NumClassi));
            type("Text5(2)", in_.lsl);
            type("Text5(3)", in_.usl);
            click("Command5");
        });
        const std::string family = app_.state().JohnsonScelta;
        if (family == "SB") {
            step("johnson_fit", "Frame8", [&] {
                type("Text6(0)", in_.sbEps.value_or(""));
                type("Text6(1)", in_.sbLam.value_or(""));
                if (in_.sbEstimate) click("Command9");
                click("Label9");
            });
        } else if (family == "SU") {
            step("johnson_fit", "Frame9", [&] {
                // Without γ or η, "Calcola γ e η" first.
                if (!in_.suGamma || !in_.suEta) click("Command8");
                type("Text7(2)", in_.suGamma);
                type("Text7(3)", in_.suEta);
                click("Label11");
            });
        } else if (family == "SL") {
            step("johnson_fit", "Frame10", [&] {
                type("Text8(0)", in_.slEps.value_or(""));
                click("Label13");
            });
        }
        step("limits_normal", "Frame11", [&] {
            click("Label2(5)");
            type("Text9(0)", in_.confidence.value_or("95"));
            type("Text9(9)", in_.population.value_or("95"));
            type("Text9(7)", in_.lsl);
            type("Text9(8)", in_.usl);
            click("Command6");
        });
        step("limits_johnson", "Frame11", [&] { click("Command7"); });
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
        event("Check5", [&] { f_.setValue("Check5", 1); });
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
