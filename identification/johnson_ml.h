// Johnson SB and SU by maximum likelihood of all four parameters: what the
// percentile fits miss on bounded data (a fill level near 100%), where the
// four quantiles of the Slifker–Shapiro fit place the bound too far from the
// data or too near it.
//
// With g the family's transformation (johnson/transform.h) and u = (x − ε)/λ,
//   ℓ = N·ln η − N·ln λ + Σ ln g'(u_i) − ½·Σ z_i² − (N/2)·ln 2π,  z = γ + η·g(u).
// For given ε, λ the values g(u_i) are normal with mean −γ/η and standard
// deviation 1/η, so γ and η have the closed form of the normal fit and the
// likelihood is profiled over (ε, λ) (Johnson, N.L. (1949), Biometrika 36,
// 149–176, §7; Hill, I.D., Hill, R. and Holder, R.L. (1976), "Algorithm AS
// 99: fitting Johnson curves by moments", Applied Statistics 25, 180–189, for
// the families). The profile is maximised by Newton's method on its exact
// gradient (the partial derivatives of ℓ in ε and λ) and its exact Hessian,
// the Schur complement of the four-parameter Hessian, with Levenberg's damping
// where the Hessian is not negative definite (Nocedal, J. and Wright, S.J.
// (2006), "Numerical Optimization", 2nd ed., Springer, §3.4 and §4), until
// the step is below 1e-13 of the parameters, in the units of the data's
// standard deviation, or the rise the quadratic model promises is below the
// rounding of ℓ: the next step would change nothing. SB is
// searched over ε = x(1) − e^α and ε + λ = x(N) + e^β, so that its bounds
// always enclose the data; SU over ε and ln λ.
//
// Each family starts from its Slifker–Shapiro fits (capability/johnson_search.h)
// where the data give that family, and from a generic start; the best
// maximum wins. Where the iteration runs off to the family's limit along a
// ridge that rises ever more slowly (an SB bound farther than 10³ standard
// deviations of the data, where SB tends to the log-normal or the normal; an
// SU λ beyond 10³ of them or ε as far, the normal, or λ below 10⁻³ of one,
// the log-normal with threshold ε), or creeps along it gaining less than
// 1e-10 of ℓ in 30 steps, the maximum does not exist inside the family.
#pragma once

#include <span>

#include "core/progress.h"
#include "identification/weighted_sample.h"
#include "johnson/transform.h"

namespace orva {

enum class JohnsonMlOutcome { Found, TendsToLimit, NotConverged };

struct JohnsonMlFit {
    JohnsonMlOutcome outcome = JohnsonMlOutcome::Found;
    JohnsonParams params;  // when found
    double logLikelihood = 0;
};

// family SB or SU; N ≥ 8 values sorted ascending, not all equal, and their
// distinct values. On more than kScanValues
// distinct values the starts climb on the thinned sample and the best top is
// finished on the whole.
JohnsonMlFit fitJohnsonMl(JohnsonFamily family, std::span<const double> sorted, const WeightedSample& sample,
                          const Progress& progress);

}  // namespace orva
