// The normal distribution fitted by the mean and the standard deviation
// (divisor N − 1), as a FittedDistribution: the plainest fit there is, whose
// bootstrap figures the normal theory knows in closed form.
#pragma once

#include <boost/math/distributions/normal.hpp>
#include <memory>

#include "capability/anderson_darling.h"
#include "capability/fitted_distribution.h"

namespace orva::test {

class NormalFit final : public FittedDistribution {
public:
    NormalFit(double mean, double sd) : d_(mean, sd) {}
    static NormalFit of(std::span<const double> values) {
        const MeanSd m = meanSd(values);
        return {m.mean, m.sd};
    }

    std::string name() const override { return "normal"; }
    double cdf(double x) const override { return boost::math::cdf(d_, x); }
    double upperTail(double x) const override { return boost::math::cdf(boost::math::complement(d_, x)); }
    double quantile(double p) const override { return boost::math::quantile(d_, p); }
    std::unique_ptr<FittedDistribution> refit(std::span<const double> sorted) const override {
        return std::make_unique<NormalFit>(of(sorted));
    }

private:
    boost::math::normal d_;
};

}  // namespace orva::test
