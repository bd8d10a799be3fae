#include "capability/sample_quantile.h"

namespace orva {

std::optional<double> valueAtPosition(std::span<const double> sorted, double position) {
    const double n = static_cast<double>(sorted.size());
    if (!(position >= 1 && position <= n)) return std::nullopt;
    const auto below = static_cast<std::size_t>(position);  // 1-based
    const double fraction = position - static_cast<double>(below);
    if (below == sorted.size()) return sorted.back();
    return sorted[below - 1] + fraction * (sorted[below] - sorted[below - 1]);
}

std::optional<double> sampleQuantile(std::span<const double> sorted, double probability) {
    return valueAtPosition(sorted, static_cast<double>(sorted.size()) * probability + 0.5);
}

std::optional<double> sampleQuantileType6(std::span<const double> sorted, double probability) {
    return valueAtPosition(sorted, static_cast<double>(sorted.size() + 1) * probability);
}

}  // namespace orva
