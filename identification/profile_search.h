// The search for the threshold τ of a three-parameter fit over its profile
// likelihood ℓp(τ) = max over the other two parameters of ℓ.
//
// The threshold lies below the smallest value x(1); it is written d = x(1) − τ
// and searched over ln d. ℓp may grow without bound as τ approaches x(1)
// (always for the log-normal, for the Weibull, the gamma and the
// log-logistic when their shape puts infinite density at the threshold), and
// tends to the two-parameter limit of the family (normal, smallest extreme
// value, logistic) as τ → −∞; the estimate is the best local maximum between
// the two, as in Cohen, A.C. and Whitten, B.J. (1980), "Estimation in the
// three-parameter lognormal distribution", JASA 75, 399–404, and Smith,
// R.L. (1985), "Maximum likelihood estimation in a class of nonregular
// cases", Biometrika 72, 67–90.
//
// The method: the profile and its slope dℓp/d(ln d) on a grid of ln d, two
// points a decade, from 10⁻⁸ to 10⁴ times the range of the data; every
// interval where the slope turns from positive to negative holds a local
// maximum, and there the slope's root is found to the last bits of double
// precision by Alefeld, G.E., Potra, F.A. and Shi, Y. (1995), "Algorithm 748:
// enclosing zeros of continuous functions", ACM TOMS 21, 327–344 (Brent's
// method improved; boost::math::tools::toms748_solve). The slope is exact,
// not a difference: by the envelope theorem it is the partial derivative of ℓ
// in τ at the other parameters' maximum. Of several local maxima the one
// with the largest likelihood wins. Where the slope never turns, the profile
// rises all the way to x(1) or towards −∞, and the maximum does not exist.
#pragma once

#include <functional>
#include <optional>

#include "core/progress.h"

namespace orva {

struct ProfilePoint {
    double loglik = 0;
    double slope = 0;  // dℓp/d(ln d)
};

enum class ThresholdOutcome {
    Found,
    RisesToMinimum,        // the profile grows as τ approaches the smallest value
    RisesToTwoParameters,  // the profile grows as τ → −∞, towards the two-parameter limit
};

struct ThresholdSearch {
    ThresholdOutcome outcome = ThresholdOutcome::Found;
    double logD = 0;  // ln(x(1) − τ) of the maximum found
    ProfilePoint at;
};

using ProfileFunction = std::function<ProfilePoint(double logD)>;

// `profile` evaluates ℓp and its slope at ln d; `range` is x(N) − x(1) > 0.
ThresholdSearch searchThreshold(const ProfileFunction& profile, double range, const Progress& progress);

// The root of the slope near `guess` (a maximum found on a thinned sample):
// a bracket of ±0.1 around it in ln d, widened by doubling until the slope
// turns inside it (at most to ±26, eleven decades), then TOMS 748. None when
// it never turns.
std::optional<ThresholdSearch> refineThreshold(const ProfileFunction& profile, double guess, const Progress& progress);

// The root of a continuous function f with f(low) > 0 > f(high), or the
// reverse, to the last bits of double precision by TOMS 748.
double rootBetween(const std::function<double(double)>& f, double low, double high, double fLow, double fHigh);

}  // namespace orva
