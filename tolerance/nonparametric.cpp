#include "tolerance/nonparametric.h"

#include <boost/math/special_functions/beta.hpp>

namespace orva {

namespace {

long maxRank(long n, ToleranceSides sides) { return sides == ToleranceSides::Two ? n / 2 : n; }

}  // namespace

double orderStatisticConfidence(long n, long r, double coverage, ToleranceSides sides) {
    const long m = sides == ToleranceSides::Two ? 2 * r : r;  // the ranks given up
    return boost::math::ibetac(static_cast<double>(n + 1 - m), static_cast<double>(m), coverage);
}

std::optional<NonparametricLimits> nonparametricLimits(long n, double coverage, double confidence,
                                                       ToleranceSides sides) {
    if (maxRank(n, sides) < 1 || orderStatisticConfidence(n, 1, coverage, sides) < confidence) return std::nullopt;
    // The confidence falls as r grows: bisect for the last r that reaches C.
    long good = 1, bad = maxRank(n, sides) + 1;
    while (bad - good > 1) {
        const long mid = good + (bad - good) / 2;
        if (orderStatisticConfidence(n, mid, coverage, sides) >= confidence) good = mid;
        else bad = mid;
    }
    return NonparametricLimits{good, orderStatisticConfidence(n, good, coverage, sides)};
}

long nonparametricMinimumSize(double coverage, double confidence, ToleranceSides sides) {
    // The confidence at r = 1 rises with N: double until it is reached, then
    // bisect.
    auto enough = [&](long n) { return maxRank(n, sides) >= 1 && orderStatisticConfidence(n, 1, coverage, sides) >= confidence; };
    if (enough(1)) return 1;
    long high = 2;
    while (!enough(high)) high *= 2;
    long low = high / 2;  // not enough
    while (high - low > 1) {
        const long mid = low + (high - low) / 2;
        if (enough(mid)) high = mid;
        else low = mid;
    }
    return high;
}

}  // namespace orva
