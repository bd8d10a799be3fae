#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>

#include "significance/panel_p_values.h"

namespace orva {

PValue chiSquareP(double chi2, int df) {
    if (df < 1) return {std::nullopt, PMissing::NoDegreesOfFreedom};
    if (!std::isfinite(chi2) || chi2 < 0) return {std::nullopt, PMissing::NotFinite};
    const boost::math::chi_squared distribution(df);
    return {boost::math::cdf(boost::math::complement(distribution, chi2))};
}

}  // namespace orva
