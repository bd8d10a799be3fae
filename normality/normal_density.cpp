#include "normality/normal_density.h"

#include <cmath>

#include "core/numeric.h"

namespace orva {

DensitaNormale::DensitaNormale(const AnalysisState& s)
    : media_(s.ValMedio),
      dueVarianze_(2.0 * powChecked(s.DevStd, 2)),
      normalizzazione_(s.DevStd * std::sqrt(2.0 * s.PiGreco)) {}

double DensitaNormale::operator()(double x) const {
    const double num = -powChecked(x - media_, 2);
    return divide(expChecked(divide(num, dueVarianze_)), normalizzazione_);
}

}  // namespace orva
