// A distribution fitted to the values, as the analyses that build on a fit
// see it: its distribution function and quantiles for the capability under
// it and for tolerance limits, and a refit of the same family by the same
// method to other values, which the bootstrap runs on every resample. The
// automatic Johnson fit is one; each distribution of the identification
// window is another.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "capability/fitted_capability.h"
#include "johnson/transform.h"

namespace orva {

class FittedDistribution {
public:
    virtual ~FittedDistribution() = default;
    // The report's name of the distribution ("johnson", "weibull3", …).
    virtual std::string name() const = 0;
    // F(x).
    virtual double cdf(double x) const = 0;
    // 1 − F(x); a distribution that can should compute it without cancellation.
    virtual double upperTail(double x) const { return 1 - cdf(x); }
    // The p-quantile, 0 < p < 1.
    virtual double quantile(double p) const = 0;
    // The same family fitted by the same method to other values, sorted
    // ascending; none when no distribution of the family fits them. Called
    // from several threads at once.
    virtual std::unique_ptr<FittedDistribution> refit(std::span<const double> sorted) const = 0;
};

// The Johnson distribution of the automatic search (capability/johnson_search.h),
// refitted by the same search.
class JohnsonDistribution final : public FittedDistribution {
public:
    explicit JohnsonDistribution(const JohnsonParams& params) : p_(params) {}
    const JohnsonParams& params() const { return p_; }

    std::string name() const override { return "johnson"; }
    double cdf(double x) const override { return johnsonCdf(p_, x); }
    double upperTail(double x) const override { return johnsonUpperTail(p_, x); }
    double quantile(double p) const override { return johnsonQuantile(p_, p); }
    // The search keeps to one core: the bootstrap shares the resamples out.
    std::unique_ptr<FittedDistribution> refit(std::span<const double> sorted) const override;

private:
    JohnsonParams p_;
};

// The capability under any fitted distribution, as fittedCapability computes it
// for a Johnson one: parts per million from F at the limits, Pp and Ppk by the
// percentile method.
FittedCapability fittedCapability(const FittedDistribution& d, const CapabilityLimits& limits);

}  // namespace orva
