#include "sb_estimate/sb_estimate.h"

#include <algorithm>

namespace orva {

SbEstimateOutcome estimateSbEndPoints(const SbEstimateInput& in) {
    SbEstimateOutcome out;
    if (static_cast<long>(in.values.size()) < kMinValuesJohnsonSearch) {
        out.problem = SbEstimateProblem::TooFewValues;
        return out;
    }
    std::vector<double> sorted = in.values;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.front() == sorted.back()) {
        out.problem = SbEstimateProblem::NoSpread;
        return out;
    }
    const JohnsonSearchResult found = searchJohnson(sorted, {.family = JohnsonFamily::SB, .shareBetweenCores = true});
    if (!found.best) {
        out.problem = SbEstimateProblem::NoSbCandidate;
        return out;
    }
    out.estimate = SbEstimate{found.best->params, found.best->z, found.best->ad, found.validFits};
    return out;
}

}  // namespace orva
