#include "identification/weighted_sample.h"

namespace orva {

WeightedSample distinctValues(std::span<const double> sorted) {
    WeightedSample s;
    for (const double x : sorted) {
        if (!s.value.empty() && s.value.back() == x) {
            s.count.back() += 1;
        } else {
            s.value.push_back(x);
            s.count.push_back(1);
        }
    }
    s.n = static_cast<double>(sorted.size());
    return s;
}

WeightedSample thinned(const WeightedSample& s) {
    const std::size_t m = s.size();
    if (m <= kScanValues) return s;
    WeightedSample t;
    t.n = s.n;
    const std::size_t middle = m - 2 * kTailValues;
    const std::size_t runs = kScanValues - 2 * kTailValues;
    auto keep = [&](std::size_t i) {
        t.value.push_back(s.value[i]);
        t.count.push_back(s.count[i]);
    };
    for (std::size_t i = 0; i < kTailValues; ++i) keep(i);
    for (std::size_t r = 0; r < runs; ++r) {
        const std::size_t begin = kTailValues + middle * r / runs, end = kTailValues + middle * (r + 1) / runs;
        double count = 0, sum = 0;
        for (std::size_t i = begin; i < end; ++i) {
            count += s.count[i];
            sum += s.count[i] * (s.value[i] - s.value[begin]);
        }
        t.value.push_back(s.value[begin] + sum / count);
        t.count.push_back(count);
    }
    for (std::size_t i = m - kTailValues; i < m; ++i) keep(i);
    return t;
}

double weightedMean(const WeightedSample& s) {
    double sum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) sum += s.count[i] * s.value[i];
    return sum / s.n;
}

}  // namespace orva
