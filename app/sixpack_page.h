// The page "Sixpack" of the capability window (charts/capability_sixpack.h):
// its work computes the control charts of the study's subgroups on the
// worker (the values sorted are the study's own); the drawing is recorded on
// the window's thread at the page's size. Added to the capability window by
// the control charts' controller.
#pragma once

#include "app/capability_columns.h"

namespace orva {

class SixpackPage final : public CapabilityPage {
public:
    std::string key() const override { return "sixpack"; }
    std::string heading() const override { return "Sixpack"; }
    std::optional<CapabilityPageWork> prepare(const CapabilityInput& input) override;
};

}  // namespace orva
