#include "identification/profile_search.h"

#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace orva {

namespace {

constexpr double kLowestDecade = -8;   // d from 10⁻⁸ of the range …
constexpr double kHighestDecade = 4;   // … to 10⁴ times the range
constexpr int kPointsPerDecade = 2;

}  // namespace

ThresholdSearch searchThreshold(const std::function<ProfilePoint(double logD)>& profile, double range,
                                const Progress& progress) {
    const int points = static_cast<int>((kHighestDecade - kLowestDecade) * kPointsPerDecade) + 1;
    const double logRange = std::log(range);
    std::vector<double> at(static_cast<std::size_t>(points));
    std::vector<ProfilePoint> grid(static_cast<std::size_t>(points));
    for (int j = 0; j < points; ++j) {
        at[j] = logRange + (kLowestDecade + static_cast<double>(j) / kPointsPerDecade) * std::numbers::ln10;
        grid[j] = profile(at[j]);
        checkCancelled(progress);
    }

    ThresholdSearch best;
    bool found = false;
    for (int j = 0; j + 1 < points; ++j) {
        if (!(grid[j].slope > 0 && grid[j + 1].slope < 0)) continue;
        auto slope = [&](double logD) { return profile(logD).slope; };
        std::uintmax_t iterations = 100;
        const auto bracket = boost::math::tools::toms748_solve(slope, at[j], at[j + 1], grid[j].slope,
                                                               grid[j + 1].slope,
                                                               boost::math::tools::eps_tolerance<double>(), iterations);
        const double rootAt = 0.5 * (bracket.first + bracket.second);
        const ProfilePoint root = profile(rootAt);
        checkCancelled(progress);
        if (!found || root.loglik > best.at.loglik) {
            best.outcome = ThresholdOutcome::Found;
            best.logD = rootAt;
            best.at = root;
            found = true;
        }
    }
    if (found) return best;

    // No local maximum: the profile rises towards the end where it is highest.
    best.outcome = grid.front().loglik > grid.back().loglik ? ThresholdOutcome::RisesToMinimum
                                                            : ThresholdOutcome::RisesToTwoParameters;
    return best;
}

}  // namespace orva
