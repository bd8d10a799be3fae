// The distributions the identification window fits, and one value type for
// any of them once fitted: its distribution function, tails, density and
// quantiles, which the goodness of fit, the probability plots and the
// capability under the fit all read.
//
// Most of the families are a standard density f0 moved and scaled, on the
// values or on the logarithms of the values above a threshold τ:
//   location–scale:      F(x) = F0((x − μ)/σ)
//   log-location–scale:  F(x) = F0((ln(x − τ) − μ)/σ),  x > τ
// with F0 one of four standard forms (Lawless, J.F. (2003), "Statistical
// Models and Methods for Lifetime Data", 2nd ed., Wiley, §1.3 and §4.1):
//   normal:                   F0(z) = Φ(z)
//   logistic:                 F0(z) = 1/(1 + e^−z)
//   smallest extreme value:   F0(z) = 1 − exp(−e^z)
//   largest extreme value:    F0(z) = exp(−e^−z)
// The log-normal is the normal on ln(x − τ), the log-logistic the logistic on
// ln(x − τ), and the Weibull of shape k and scale α the smallest extreme value
// on ln(x − τ) with μ = ln α, σ = 1/k. The gamma of shape k and scale θ (the
// exponential is the gamma of shape 1) is
//   F(x) = P(k, (x − τ)/θ),
// P the regularised lower incomplete gamma function. Box–Cox is the normal
// distribution of the transformed values (Box, G.E.P. and Cox, D.R. (1964),
// "An analysis of transformations", JRSS B 26, 211–252):
//   F(x) = Φ((T(x/g) − μ)/σ),  T(u) = (u^λ − 1)/λ, or ln u for λ = 0,
// with g a reference value of the data (their geometric mean), which changes
// nothing but keeps u near 1 and the powers in range; the normal's tail
// beyond the range of T (below T(0) = −1/λ for λ > 0, above it for λ < 0) is
// left out, as is usual for the transformation. The Johnson families are
// those of johnson/transform.h.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "johnson/transform.h"

namespace orva {

// The eighteen rows of the identification, in the order they are listed
// before ranking.
enum class Distribution {
    Normal,
    Lognormal,
    Lognormal3,
    Exponential,
    Exponential2,
    Weibull,
    Weibull3,
    Gamma,
    Gamma3,
    SmallestExtremeValue,
    LargestExtremeValue,
    Logistic,
    Loglogistic,
    Loglogistic3,
    BoxCox,
    Johnson,       // the capability window's automatic Johnson fit
    JohnsonSbMl,   // Johnson SB by maximum likelihood
    JohnsonSuMl,   // Johnson SU by maximum likelihood
};
constexpr int kDistributionCount = 18;
constexpr std::array<Distribution, kDistributionCount> kAllDistributions = {
    Distribution::Normal,        Distribution::Lognormal,   Distribution::Lognormal3,
    Distribution::Exponential,   Distribution::Exponential2, Distribution::Weibull,
    Distribution::Weibull3,      Distribution::Gamma,       Distribution::Gamma3,
    Distribution::SmallestExtremeValue, Distribution::LargestExtremeValue, Distribution::Logistic,
    Distribution::Loglogistic,   Distribution::Loglogistic3, Distribution::BoxCox,
    Distribution::Johnson,       Distribution::JohnsonSbMl, Distribution::JohnsonSuMl,
};

// The key of the report's `values` ("weibull3", "johnson_sb_ml", …).
std::string_view distributionKey(Distribution d);
// The distribution of a key; none for a string that is no distribution's key.
std::optional<Distribution> distributionOfKey(std::string_view key);

// Whether the family lives on the positive half-line only (no threshold to
// move it), so that data with a value ≤ 0 cannot be fitted.
bool needsPositiveData(Distribution d);

// The number of estimated parameters, as counted by AICc.
int parameterCount(Distribution d);

// The two-parameter form of a three-parameter family (its threshold at 0),
// for the likelihood-ratio test; the family itself when it has none.
Distribution withoutThreshold(Distribution d);
bool hasThreshold(Distribution d);

enum class StandardForm { Normal, Logistic, SmallestExtreme, LargestExtreme };

// ln f0, and its first two derivatives ψ1 = (ln f0)', ψ2 = (ln f0)''.
struct LogDensityTerms {
    double logDensity = 0;
    double first = 0;
    double second = 0;
};
LogDensityTerms standardLogDensity(StandardForm f, double z);
double standardCdf(StandardForm f, double z);
double standardUpperTail(StandardForm f, double z);
double standardLogCdf(StandardForm f, double z);
double standardLogUpperTail(StandardForm f, double z);
double standardQuantile(StandardForm f, double p);

// How a fitted distribution computes.
enum class DistributionForm { LocationScale, LogLocationScale, Gamma, BoxCox, Johnson };

struct DistributionFit {
    Distribution distribution = Distribution::Normal;
    DistributionForm form = DistributionForm::LocationScale;
    StandardForm standard = StandardForm::Normal;
    double location = 0;   // μ: of x, of ln(x − τ), or of the transformed values
    double scale = 1;      // σ of the same; θ of the gamma
    double shape = 1;      // k of the gamma
    double threshold = 0;  // τ
    double lambda = 1;     // λ of Box–Cox
    double reference = 1;  // g of Box–Cox
    JohnsonParams johnson;
};

// Whether x lies where the density is positive.
bool inSupport(const DistributionFit& d, double x);
double cdf(const DistributionFit& d, double x);
double upperTail(const DistributionFit& d, double x);  // 1 − F(x), kept in the far upper tail
double logCdf(const DistributionFit& d, double x);
double logUpperTail(const DistributionFit& d, double x);
double logDensity(const DistributionFit& d, double x);  // −∞ outside the support
double quantile(const DistributionFit& d, double p);    // 0 < p < 1

// A parameter as shown and as the report names it.
struct NamedParameter {
    std::string_view key;
    double value = 0;
};

// The parameters of a fit as shown: mean, sd (normal); meanlog, sdlog
// (log-normal); scale (exponential); shape, scale (Weibull and gamma, the
// scale as R's dweibull and dgamma have it); location, scale (extreme values,
// logistic, and of the logarithms for the log-logistic); each + threshold
// where it has one; lambda, lambda_rounded (Box–Cox); gam, eta, eps, lam
// (Johnson, whose family johnsonFamilyName gives).
std::vector<NamedParameter> shownParameters(const DistributionFit& d);

// The Box–Cox transformation (u^λ − 1)/λ, or ln u for λ = 0, u > 0, with
// expm1 so that it keeps its digits for u near 1 and λ near 0.
double boxCoxTransform(double u, double lambda);

}  // namespace orva
