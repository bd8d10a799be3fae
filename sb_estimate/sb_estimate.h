// "Stima ε e λ" of the Johnson SB sub-panel: a lower end ε and a range λ for
// the panel's percentile fit, from the Slifker–Shapiro search over z that
// the capability window runs (capability/johnson_search.h), keeping only the
// candidates of the bounded family SB; the one whose transformed values look
// the most normal (largest Anderson–Darling p) gives ε and λ. Its support
// (ε, ε + λ) holds every value, so λ lies above x95 − ε and the panel's fit
// with these ε and λ exists, where the default ε = 0 with the derived λ
// often does not.
#pragma once

#include <optional>
#include <vector>

#include "capability/johnson_search.h"

namespace orva {

struct SbEstimateInput {
    std::vector<double> values;  // as read, in 64 bits
};

enum class SbEstimateProblem {
    TooFewValues,    // below kMinValuesJohnsonSearch
    NoSpread,        // every value equal
    NoSbCandidate,   // no z of the search gives an SB distribution holding the values
};

struct SbEstimate {
    JohnsonParams params;  // family SB: eps and lam are the estimate
    double z = 0;          // the z of the search
    AndersonDarling ad;    // of the values transformed by the candidate
    int candidates = 0;    // how many z gave a valid SB candidate
};

struct SbEstimateOutcome {
    std::optional<SbEstimate> estimate;
    std::optional<SbEstimateProblem> problem;
};

SbEstimateOutcome estimateSbEndPoints(const SbEstimateInput& in);

}  // namespace orva
