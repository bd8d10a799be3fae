// The analyses beyond the panels, one line each: the menu "Analisi" lists
// them and the report runs their steps in this order.
#include "app/analysis_controller.h"
#include "app/capability_controller.h"

namespace orva {

const std::vector<AnalysisEntry>& analysisEntries() {
    static const std::vector<AnalysisEntry> entries{
        analysisEntry<CapabilityController>(),
    };
    return entries;
}

}  // namespace orva
