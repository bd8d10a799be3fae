// The capability window's bootstrap intervals (bootstrap/capability_intervals.h):
// a column with a check box that turns it on, the resamples and the seed,
// and the percentile and BCa intervals of Ppk and of the expected parts per
// million for the automatic Johnson fit and for the distribution the
// identification window carried into the capability window. Added by the
// stability controller (app/stability_controller.h); in the report,
// --bootstrap B (and --seed S) ticks it.
#pragma once

#include "app/capability_columns.h"

namespace orva {

class OrvaApp;

class BootstrapColumn final : public CapabilityColumn {
public:
    explicit BootstrapColumn(OrvaApp& app) : app_(app) {}

    enum Input { kOn, kResamples, kSeed, kInputs };
    enum Row { kJohnsonPpk, kJohnsonPpkBca, kJohnsonPpm, kJohnsonPpmBca, kFittedPpk, kFittedPpkBca, kFittedPpm,
               kFittedPpmBca, kRows };

    std::string key() const override { return "bootstrap"; }
    std::string heading() const override { return "Intervalli bootstrap"; }
    std::vector<std::string> rows() const override;
    std::vector<CapabilityColumnInput> inputs() const override;
    std::optional<CapabilityColumnWork> prepare(const CapabilityInput& input) override;
    void reportInputs(ReportActions& run) const override;

private:
    OrvaApp& app_;
};

}  // namespace orva
