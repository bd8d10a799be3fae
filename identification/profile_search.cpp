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

double rootBetween(const std::function<double(double)>& f, double low, double high, double fLow, double fHigh) {
    std::uintmax_t iterations = 100;
    const auto bracket =
        boost::math::tools::toms748_solve(f, low, high, fLow, fHigh, boost::math::tools::eps_tolerance<double>(), iterations);
    return 0.5 * (bracket.first + bracket.second);
}

std::optional<ThresholdSearch> refineThreshold(const ProfileFunction& profile, double guess, const Progress& progress) {
    for (double half = 0.1; half < 30; half *= 2) {
        const double low = guess - half, high = guess + half;
        const ProfilePoint a = profile(low), b = profile(high);
        checkCancelled(progress);
        if (!(a.slope > 0 && b.slope < 0)) continue;
        const double at = rootBetween([&](double logD) { return profile(logD).slope; }, low, high, a.slope, b.slope);
        return ThresholdSearch{ThresholdOutcome::Found, at, profile(at)};
    }
    return std::nullopt;
}

ThresholdSearch searchThreshold(const ProfileFunction& profile, double range, const Progress& progress) {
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
        const double rootAt = rootBetween([&](double logD) { return profile(logD).slope; }, at[j], at[j + 1],
                                          grid[j].slope, grid[j + 1].slope);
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
