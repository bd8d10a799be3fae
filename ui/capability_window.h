// The window "Capacità di processo" (Form9): the limits, the target and the
// confidence level, "Calcola", the figures in groups at the left, the chart
// above the Johnson columns and the further columns of other analyses at the
// right.
#pragma once

#include "app/capability_controller.h"
#include "ui/result_window.h"

namespace orva::ui {

class CapabilityWindow : public ResultWindow {
    Q_OBJECT
public:
    CapabilityWindow(WindowHost& host, AnalysisController& analysis);
};

}  // namespace orva::ui
