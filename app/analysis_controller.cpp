#include "app/analysis_controller.h"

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

void AnalysisController::runNow(AnalysisJob& job) {
    job.run(Progress::none());
    job.finish();
}

}  // namespace orva
