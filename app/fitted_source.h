// What an analysis that fits distributions to the values offers the others:
// the identification window's best-ranked fit, and the fit it carries into
// the capability window. The tolerance window computes limits under the best
// fit and the capability window's bootstrap intervals refit the carried one;
// each finds the source by OrvaApp::analysis<FittedDistributionSource>() and
// does without when there is none.
#pragma once

#include <memory>

#include "capability/fitted_distribution.h"

namespace orva {

class FittedDistributionSource {
public:
    virtual ~FittedDistributionSource() = default;
    // The best-ranked fit to the values loaded now; none before one is computed.
    virtual std::shared_ptr<const FittedDistribution> bestFit() const = 0;
    // The fit chosen for the capability window ("Usa nella capacità"); none when none is.
    virtual std::shared_ptr<const FittedDistribution> capabilityFit() const = 0;
};

}  // namespace orva
