// The stability of the Johnson family chosen from one sample's (β1, β2): the
// point of every resample of the values, and the region of the β1–β2 plane
// it falls in by the Johnson panel's own rule (johnson/family_selection.h),
// so that the user sees how often another sample of the same process would
// have led to another family.
//
// β1 = m3²/m2³ and β2 = m4/m2² from the central moments with divisor N, as
// the skewness panel computes them; each resample's moments come from power
// sums about the mean of all the values (so that the sums do not cancel),
// in one pass over the drawn positions, with no copy of the resample.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "bootstrap/resampling.h"

namespace orva {

struct StabilityInput {
    std::vector<double> values;  // as read, in 64 bits
    BootstrapPlan plan;
};

// The regions of the plane, by the outcome of the panel's tests: SB, SL, SU,
// or anything else (the impossible area, β1 or β2 beyond the chart, and a
// resample whose values are all equal).
enum class StabilityRegion { SB, SL, SU, Other };
constexpr int kStabilityRegions = 4;

// The region of a point by the panel's rule: the last test that holds.
StabilityRegion stabilityRegion(double beta1, double beta2);

struct ShapePoint {
    double beta1 = 0, beta2 = 0;
};

// The point of the values, or none when their spread is 0.
std::optional<ShapePoint> shapePoint(std::span<const double> values);

enum class StabilityProblem {
    TooFewValues,  // fewer than 2
    NoSpread,      // every value equal: neither β1 nor β2 exists
};

struct StabilityResult {
    int resamples = 0;
    std::uint64_t seed = 0;
    ShapePoint sample;
    StabilityRegion chosen = StabilityRegion::Other;  // the region of the values themselves
    std::vector<ShapePoint> cloud;                    // one per resample; NaN where the resample has no spread
    std::array<int, kStabilityRegions> counts{};      // resamples per region

    double share(StabilityRegion r) const { return static_cast<double>(counts[static_cast<int>(r)]) / resamples; }
};

struct StabilityOutcome {
    std::optional<StabilityResult> result;
    std::optional<StabilityProblem> problem;
};

StabilityOutcome johnsonStability(const StabilityInput& in, Progress& progress);

}  // namespace orva
