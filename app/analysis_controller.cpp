#include "app/analysis_controller.h"

#include <utility>

#include "app/forms.h"
#include "app/orva_app.h"

namespace orva {

void AnalysisJob::run(Progress& progress) noexcept {
    ran_ = true;
    try {
        compute(progress);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void AnalysisJob::finish() {
    if (!ran_) return;
    if (failure_) std::rethrow_exception(failure_);
    show();
}

void AnalysisController::open() {
    Forms& f = app_.forms();
    const std::string w = window();
    f.touchWindow(w);
    f.setVisible(w, true);
    f.bringToFront(w);
}

void AnalysisController::dataChanged() {
    if (!readsLoadedData()) return;
    Forms& f = app_.forms();
    const std::string outcome = outcomeControl();
    for (const Control* c : f.childrenOf(window()))
        if (c->kind == ControlKind::Text && c->readOnly && c->name != outcome) f.setText(c->name, "");
    clearResult();
    if (!outcome.empty()) f.setText(outcome, kDataChangedSentence);
}

void AnalysisController::runNow(AnalysisJob& job) {
    job.run(Progress::none());
    job.finish();
}

void AnalysisController::declareWindow(Forms& forms, int widthTwips, int heightTwips) const {
    Control w;
    w.name = window();
    w.kind = ControlKind::Window;
    w.caption = title();
    w.width = widthTwips;
    w.height = heightTwips;
    w.exists = false;
    w.visible = false;
    forms.addControl(std::move(w));
}

void AnalysisController::declareControl(Forms& forms, std::string name, ControlKind kind, std::string caption,
                                        bool readOnly, std::string text) const {
    Control c;
    c.name = std::move(name);
    c.kind = kind;
    c.parent = window();
    c.caption = std::move(caption);
    c.readOnly = readOnly;
    c.text = std::move(text);
    forms.addControl(std::move(c));
}

void AnalysisController::bindCalcola(Forms& forms) {
    forms.onClick(calcolaControl(), [this] {
        if (const std::unique_ptr<AnalysisJob> job = start()) runNow(*job);
    });
}

bool AnalysisController::dataChangedSince(unsigned long revision, const std::string& outcomeField) const {
    if (revision == app_.dataRevision()) return false;
    app_.forms().setText(outcomeField, "I dati sono cambiati durante il calcolo: premere di nuovo Calcola.");
    return true;
}

bool AnalysisController::resizeChart(ChartSurface& chart, float widthTwips, float heightTwips) {
    if (chart.LarghezzaGrafici() == widthTwips && chart.AltezzaGrafici() == heightTwips) return false;
    chart.setOuterSize(widthTwips, heightTwips);
    return true;
}

}  // namespace orva
