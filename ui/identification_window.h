// The window "Identificazione della distribuzione": "Calcola", the row
// chosen for the plots and for "Usa nella capacità", the table of the
// eighteen fits ranked by AICc (a box at each row puts it in the plots), and
// the four probability plots.
#pragma once

#include "app/identification_controller.h"
#include "ui/result_window.h"

namespace orva::ui {

class IdentificationWindow : public ResultWindow {
    Q_OBJECT
public:
    IdentificationWindow(WindowHost& host, AnalysisController& analysis);
};

}  // namespace orva::ui
