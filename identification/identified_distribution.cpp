/*
 * Adapts a DistributionFit to the FittedDistribution interface. It holds the fit by value and
 * forwards name, cdf, upper tail and quantile to the identification's functions of that fit. A
 * refit runs fitDistribution for the same family on new sorted values.
 */
#include "identification/identified_distribution.h"

#include "identification/identify.h"

namespace orva {

std::string IdentifiedDistribution::name() const { return std::string(distributionKey(fit_.distribution)); }

double IdentifiedDistribution::cdf(double x) const { return orva::cdf(fit_, x); }

double IdentifiedDistribution::upperTail(double x) const { return orva::upperTail(fit_, x); }

double IdentifiedDistribution::quantile(double p) const { return orva::quantile(fit_, p); }

std::unique_ptr<FittedDistribution> IdentifiedDistribution::refit(std::span<const double> sorted) const {
    const std::optional<DistributionFit> again = fitDistribution(fit_.distribution, sorted);
    // A resample that fitDistribution rejects (too few values, all equal, or no fit for the
    // family) yields nullptr.
    if (!again) return nullptr;
    return std::make_unique<IdentifiedDistribution>(*again);
}

}  // namespace orva
