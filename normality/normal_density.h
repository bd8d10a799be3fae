// The normal density of the sample's own mean and standard deviation: what
// the chi-square test integrates over its classes, and what the chart of the
// test draws over the histogram (charts/histogram.h, DistrNorm).
#pragma once

#include "core/state.h"

namespace orva {

// The normal density of ValMedio and DevStd at x (PiGreco as stored). A walk
// takes the parts that do not depend on x once: the same figures as taking
// them afresh at every point, and the same faults (the quotient by 2·DevStd²
// divides by zero when DevStd = 0).
class DensitaNormale {
public:
    explicit DensitaNormale(const AnalysisState& s);
    double operator()(double x) const;

private:
    double media_, dueVarianze_, normalizzazione_;
};

inline double densitaNormale(const AnalysisState& s, double x) { return DensitaNormale(s)(x); }

}  // namespace orva
