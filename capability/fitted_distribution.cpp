/*
 * Refits by rerunning the automatic search on one thread and wrapping the best parameters. Too few
 * values or no valid fit give null.
 */
#include "capability/fitted_distribution.h"

#include "capability/johnson_search.h"

namespace orva {

std::unique_ptr<FittedDistribution> JohnsonDistribution::refit(std::span<const double> sorted) const {
    if (static_cast<long>(sorted.size()) < kMinValuesJohnsonSearch) return nullptr;
    const JohnsonSearchResult found = searchJohnson(sorted, {.family = std::nullopt, .shareBetweenCores = false});
    if (!found.best) return nullptr;
    return std::make_unique<JohnsonDistribution>(found.best->params);
}

}  // namespace orva
