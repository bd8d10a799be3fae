#include "app/sixpack_page.h"

#include <memory>

#include "charts/capability_sixpack.h"

namespace orva {

std::optional<CapabilityPageWork> SixpackPage::prepare(const CapabilityInput&) {
    return [](const CapabilityInput& input, const CapabilityStudy& study, Progress&) -> CapabilityPageDrawing {
        auto data = std::make_shared<const SixpackData>(sixpackData(input, study));
        return [data](ChartSurface& chart) { drawCapabilitySixpack(*data, chart); };
    };
}

}  // namespace orva
