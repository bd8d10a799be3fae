// The window "Carte di controllo" (Form10): at the left the subgroups, σ
// within, the values from the process's history and the run tests that are
// on, "Calcola", the lines of both charts and the failures listed; at the
// right the pair of charts.
#pragma once

#include "app/control_controller.h"
#include "ui/result_window.h"

namespace orva::ui {

class ControlWindow : public ResultWindow {
    Q_OBJECT
public:
    ControlWindow(WindowHost& host, AnalysisController& analysis);
};

}  // namespace orva::ui
