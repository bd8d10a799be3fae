// A row of the identification as the analyses that build on a fit see it
// (capability/fitted_distribution.h): its distribution function, upper tail
// and quantiles are those of identification/distribution.h, and its refit
// fits the same family by the row's own method (fitDistribution), so that
// the tolerance window's parametric bootstrap and the capability window's
// bootstrap intervals carry the identification's way of fitting into every
// resample.
#pragma once

#include "capability/fitted_distribution.h"
#include "identification/distribution.h"

namespace orva {

class IdentifiedDistribution final : public FittedDistribution {
public:
    explicit IdentifiedDistribution(const DistributionFit& fit) : fit_(fit) {}
    const DistributionFit& fit() const { return fit_; }

    std::string name() const override;
    double cdf(double x) const override;
    double upperTail(double x) const override;
    double quantile(double p) const override;
    // On the calling thread alone: the bootstrap shares the resamples out.
    std::unique_ptr<FittedDistribution> refit(std::span<const double> sorted) const override;

private:
    DistributionFit fit_;
};

}  // namespace orva
