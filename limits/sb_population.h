// The limits of a population that follows the fitted Johnson SB distribution
// (Command7 when the family chosen is SB): the limits that cut the tail shares
// off the fitted distribution itself. With z = γ + η·ln((x − ε)/(ε + λ − x))
// standard normal (Johnson, N.L. (1949), Biometrika 36, 149–176), the
// quantile of a deviate z is
//   x(z) = ε + λ / (1 + exp(−(z − γ)/η)),
// in closed form: a walk over a grid of (λ − 2e-7)/5000 steps puts several
// limits into one step when λ is far wider than the data. The limits do not
// depend on the confidence level.
#pragma once

#include "core/state.h"
#include "johnson/transform.h"

namespace orva {

// For the share P (percent, 0 < P < 100, checked by the caller), with
// t2 = (100 − P)/200 and t1 = (100 − P)/100: LimConfInfBil and LimConfInfUnil
// leave t2 and t1 of the fit below them, LimConfSupBil and LimConfSupUnil the
// same above them; each is stored as a 32-bit field.
// Faults: a fit that is not an SB distribution (invalid operation).
void LimitiPopolazioneSB(AnalysisState& s, const JohnsonParams& fit, double quota);

}  // namespace orva
