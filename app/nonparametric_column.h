// The column "Non parametrica" of the capability window: the 0.135%, 50% and
// 99.865% points of the data (capability/nonparametric.h), Pp and Ppk from
// them, and the parts per million observed, with a note on the definition of
// the percentiles and, below 740 values, on why the extreme points are
// missing. Added to the capability window by the control charts' controller.
#pragma once

#include "app/capability_columns.h"

namespace orva {

class NonparametricColumn final : public CapabilityColumn {
public:
    std::string key() const override { return "nonparametric"; }
    std::string heading() const override { return "Non parametrica (percentili dei dati)"; }
    std::vector<std::string> rows() const override;
    std::optional<CapabilityColumnWork> prepare(const CapabilityInput& input) override;

    // The column of a study, as the work gives it.
    static CapabilityColumnResult of(const CapabilityStudy& study);
};

}  // namespace orva
