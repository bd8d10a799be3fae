#include "tables/chi_square_table.h"

#include <boost/math/distributions/chi_squared.hpp>

namespace orva {

std::vector<int> chi2Degrees() {
    std::vector<int> df;
    for (int v = 1; v <= 30; ++v) df.push_back(v);
    for (int v = 40; v <= 120; v += 10) df.push_back(v);
    return df;
}

double chi2Point(int degrees, double tail) {
    const boost::math::chi_squared dist(degrees);
    return boost::math::quantile(boost::math::complement(dist, tail));
}

}  // namespace orva
