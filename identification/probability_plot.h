// The data of a probability plot of one fit: each value at its Hazen
// plotting position p_i = (i − ½)/N, on the fitted distribution's own
// probability scale, with the fitted line and pointwise 95% bands.
//
// The scales make the line straight where the family allows: the standard
// quantile of the family's form against the values (normal, logistic,
// extreme values), against ln(x − τ) for the log-families, the standard
// gamma quantile of the fitted shape against x − τ for the gamma and the
// exponential, the normal quantile against T(x) for Box–Cox; the Johnson
// rows plot the normal quantile against x, where their line bends.
//
// Bands by the delta method (Meeker, W.Q. and Escobar, L.A. (1998),
// "Statistical Methods for Reliability Data", Wiley, §8.4): the variance of
// the fitted quantile x_p(θ̂) is ∇x_pᵀ·Σ·∇x_p, Σ the inverse of the observed
// information −∂²ℓ/∂θ² at the estimate, both derivatives by central
// differences (steps 1e-4 of each parameter's own scale, where the errors
// of truncation and rounding are both near 1e-8 of the result); the band is
// x_p ± 1.959964·√var. Normal and log-normal take the information at their
// maximum likelihood (σ with divisor N) and the line at the σ shown. The
// two-parameter exponential's estimates are not the likelihood's maximum:
// their exact covariance serves, Var β̂ = β²/(N − 1), Var τ̂ = β²/(N(N − 1)),
// Cov = −β²/(N(N − 1)). Where the information is not positive definite (the
// percentile Johnson fit may sit away from the likelihood's maximum) there is
// no band.
#pragma once

#include <span>
#include <vector>

#include "identification/distribution.h"
#include "identification/weighted_sample.h"

namespace orva {

enum class ProbabilityScale { Normal, Logistic, SmallestExtreme, LargestExtreme, Gamma };
enum class ValueScale { Linear, LogAboveThreshold, BoxCox };

struct PlotPoint {
    double value = 0;
    double probability = 0;  // Hazen's p
};

struct PlotLinePoint {
    double probability = 0;
    double quantile = 0;  // x_p of the fit
    double lower = 0;     // the band, when there is one
    double upper = 0;
};

struct ProbabilityPlot {
    Distribution distribution = Distribution::Normal;
    DistributionFit fit;
    ProbabilityScale probabilityScale = ProbabilityScale::Normal;
    ValueScale valueScale = ValueScale::Linear;
    std::vector<PlotPoint> points;    // ascending
    std::vector<PlotLinePoint> line;  // from p_1 to p_N, even on the probability scale
    bool hasBand = false;
};

// The plot of a fit of `sorted` (its values ascending, N ≥ 2), `sample` their distinct values.
ProbabilityPlot probabilityPlot(const DistributionFit& fit, std::span<const double> sorted,
                                const WeightedSample& sample);

// The plot's coordinates: the probability p on the plot's scale, a value on its value axis.
double probabilityCoordinate(const ProbabilityPlot& plot, double p);
double valueCoordinate(const ProbabilityPlot& plot, double x);

// Where p lies for a probability coordinate (the inverse, for the axis labels).
double probabilityAt(const ProbabilityPlot& plot, double coordinate);

// The estimated parameters as a vector, and a fit with them replaced:
// (μ, σ) of the location–scale and log-location–scale forms, + τ with a
// threshold; (k, θ) of the gamma, + τ; θ of the exponential, (θ, τ) of the
// two-parameter one; (λ, μ, σ) of Box–Cox; (γ, η, ε, λ) of the Johnson rows.
std::vector<double> estimatedParameters(const DistributionFit& d);
DistributionFit withParameters(const DistributionFit& d, std::span<const double> p);

// The covariance of the estimated parameters, row by row; empty where the
// observed information is not positive definite.
std::vector<double> parameterCovariance(const DistributionFit& fit, const WeightedSample& sample);

}  // namespace orva
