// The values of a fit as distinct values with their counts: every sum of
// the likelihoods runs over the distinct values once, each term times its
// count. Measurements are written to the resolution of the gauge, so 100000
// values near 25.4 to four decimals are some hundreds of distinct values, and
// the sums are exactly those over every value, in a hundredth of the time.
//
// For the searches that only need to find where a maximum lies (the grid of
// thresholds, of Box–Cox λ, the first climb of the Johnson fits), a sample of
// more than kScanValues distinct values is thinned: the kTailValues lowest and
// highest stay as they are, and the others are merged in runs of
// neighbours, each run standing at its weighted mean with its whole count.
// The maximum found there is then finished on the whole sample.
#pragma once

#include <span>
#include <vector>

namespace orva {

constexpr std::size_t kScanValues = 2048;
constexpr std::size_t kTailValues = 64;

struct WeightedSample {
    std::vector<double> value;  // ascending, distinct
    std::vector<double> count;  // > 0
    double n = 0;               // Σ count

    std::size_t size() const { return value.size(); }
    double front() const { return value.front(); }
    double back() const { return value.back(); }
};

// The distinct values of values sorted ascending, with their counts.
WeightedSample distinctValues(std::span<const double> sorted);

// The sample thinned to about kScanValues values, or itself when it has no
// more than that.
WeightedSample thinned(const WeightedSample& s);

// Σ count·value / n.
double weightedMean(const WeightedSample& s);

}  // namespace orva
