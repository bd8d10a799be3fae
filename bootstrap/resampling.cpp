#include "bootstrap/resampling.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>

namespace orva {

std::vector<double> ReplicateTable::column(int k) const {
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(resamples));
    for (int b = 0; b < resamples; ++b)
        if (std::isfinite(at(b, k))) out.push_back(at(b, k));
    return out;
}

double replicateQuantile(std::span<const double> sorted, double p) {
    const double r = static_cast<double>(sorted.size());
    const double position = (r + 1) * p;  // 1-based
    if (!(position > 1)) return sorted.front();
    if (!(position < r)) return sorted.back();
    const auto below = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(below);
    return sorted[below - 1] + fraction * (sorted[below] - sorted[below - 1]);
}

BootstrapIntervals bootstrapIntervals(double estimate, std::vector<double> replicates, int failed,
                                      std::span<const double> jackknife, double confidence) {
    BootstrapIntervals r;
    r.estimate = estimate;
    r.used = static_cast<int>(replicates.size());
    r.failed = failed;
    if (replicates.empty()) return r;
    std::sort(replicates.begin(), replicates.end());
    const double alpha = 1 - confidence;
    r.percentile = BootstrapInterval{replicateQuantile(replicates, alpha / 2), replicateQuantile(replicates, 1 - alpha / 2)};

    const boost::math::normal normal;
    const auto below = std::lower_bound(replicates.begin(), replicates.end(), estimate) - replicates.begin();
    if (below == 0 || below == r.used) {
        r.bcaProblem = BcaProblem::EstimateOutsideReplicates;
        return r;
    }
    r.biasCorrection = boost::math::quantile(normal, static_cast<double>(below) / r.used);

    if (jackknife.empty() || !std::all_of(jackknife.begin(), jackknife.end(), [](double v) { return std::isfinite(v); })) {
        r.bcaProblem = BcaProblem::NoJackknife;
        return r;
    }
    double mean = 0;
    for (const double v : jackknife) mean += v;
    mean /= static_cast<double>(jackknife.size());
    double squares = 0, cubes = 0;
    for (const double v : jackknife) {
        const double d = mean - v;
        squares += d * d;
        cubes += d * d * d;
    }
    r.acceleration = squares > 0 ? cubes / (6 * std::pow(squares, 1.5)) : 0;

    const double z0 = r.biasCorrection, a = r.acceleration;
    double ends[2];
    const double zs[2] = {boost::math::quantile(normal, alpha / 2), boost::math::quantile(normal, 1 - alpha / 2)};
    for (int side = 0; side < 2; ++side) {
        const double shifted = z0 + zs[side];
        const double denominator = 1 - a * shifted;
        if (!(denominator > 0)) {
            r.bcaProblem = BcaProblem::AccelerationTooLarge;
            return r;
        }
        ends[side] = replicateQuantile(replicates, boost::math::cdf(normal, z0 + shifted / denominator));
    }
    r.bca = BootstrapInterval{ends[0], ends[1]};
    return r;
}

}  // namespace orva
