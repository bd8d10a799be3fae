#include "identification/distribution.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <limits>
#include <numbers>

#include "capability/anderson_darling.h"
#include "identification/box_cox.h"

namespace orva {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kLogSqrt2Pi = 0.5 * std::log(2 * std::numbers::pi);

// ln(1 + e^t) without overflow or loss.
double softplus(double t) { return t > 0 ? t + std::log1p(std::exp(-t)) : std::log1p(std::exp(t)); }

// The logarithm of a probability that may have underflowed to 0: the
// smallest positive double stands for it, so that a value far outside a fit
// weighs heavily in A² without making it infinite.
double logProbability(double p) { return std::log(std::max(p, std::numeric_limits<double>::denorm_min())); }

double normalQuantile(double p) { return boost::math::quantile(boost::math::normal(), p); }

// The regularised incomplete gamma functions in double precision (Boost.Math
// promotes to long double by default, several times slower).
using DoublePolicy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

// From this shape on Boost's series and continued fractions take tens of
// microseconds a value, in the far tails too, while Temme's uniform
// asymptotic expansion (Temme, N.M. (1979), "The asymptotic expansion of the
// incomplete gamma functions", SIAM J. Math. Anal. 10, 757–766; DiDonato,
// A.R. and Morris, A.H. (1986), "Computation of the incomplete gamma function
// ratios and their inverse", ACM TOMS 12, 377–393), as Boost implements it
// for double precision, keeps 1e-13 of the smaller tail from −8 to +8
// standard deviations at a tenth of a microsecond.
constexpr double kTemmeShape = 1000;

// The smaller of P(k, v) and Q(k, v) by Temme's expansion.
double temmeSmallerTail(double k, double v) {
    return boost::math::detail::igamma_temme_large(k, v, DoublePolicy(),
                                                   static_cast<const boost::integral_constant<int, 53>*>(nullptr));
}

// P(k, v) and Q(k, v) = 1 − P, v > 0.
double gammaLower(double k, double v) {
    if (k == 1) return -std::expm1(-v);
    if (k >= kTemmeShape) return v < k ? temmeSmallerTail(k, v) : 1 - temmeSmallerTail(k, v);
    return boost::math::gamma_p(k, v, DoublePolicy());
}

double gammaUpper(double k, double v) {
    if (k == 1) return std::exp(-v);
    if (k >= kTemmeShape) return v < k ? 1 - temmeSmallerTail(k, v) : temmeSmallerTail(k, v);
    return boost::math::gamma_q(k, v, DoublePolicy());
}

}  // namespace

std::string_view distributionKey(Distribution d) {
    switch (d) {
        case Distribution::Normal: return "normal";
        case Distribution::Lognormal: return "lognormal";
        case Distribution::Lognormal3: return "lognormal3";
        case Distribution::Exponential: return "exponential";
        case Distribution::Exponential2: return "exponential2";
        case Distribution::Weibull: return "weibull";
        case Distribution::Weibull3: return "weibull3";
        case Distribution::Gamma: return "gamma";
        case Distribution::Gamma3: return "gamma3";
        case Distribution::SmallestExtremeValue: return "sev";
        case Distribution::LargestExtremeValue: return "lev";
        case Distribution::Logistic: return "logistic";
        case Distribution::Loglogistic: return "loglogistic";
        case Distribution::Loglogistic3: return "loglogistic3";
        case Distribution::BoxCox: return "boxcox";
        case Distribution::Johnson: return "johnson";
        case Distribution::JohnsonSbMl: return "johnson_sb_ml";
        case Distribution::JohnsonSuMl: return "johnson_su_ml";
    }
    return "";
}

std::optional<Distribution> distributionOfKey(std::string_view key) {
    for (const Distribution d : kAllDistributions)
        if (distributionKey(d) == key) return d;
    return std::nullopt;
}

bool needsPositiveData(Distribution d) {
    switch (d) {
        case Distribution::Lognormal:
        case Distribution::Exponential:
        case Distribution::Weibull:
        case Distribution::Gamma:
        case Distribution::Loglogistic:
        case Distribution::BoxCox: return true;
        default: return false;
    }
}

int parameterCount(Distribution d) {
    switch (d) {
        case Distribution::Exponential: return 1;
        case Distribution::Lognormal3:
        case Distribution::Weibull3:
        case Distribution::Gamma3:
        case Distribution::Loglogistic3:
        case Distribution::BoxCox: return 3;
        case Distribution::Johnson:
        case Distribution::JohnsonSbMl:
        case Distribution::JohnsonSuMl: return 4;
        default: return 2;
    }
}

Distribution withoutThreshold(Distribution d) {
    switch (d) {
        case Distribution::Lognormal3: return Distribution::Lognormal;
        case Distribution::Weibull3: return Distribution::Weibull;
        case Distribution::Gamma3: return Distribution::Gamma;
        case Distribution::Loglogistic3: return Distribution::Loglogistic;
        case Distribution::Exponential2: return Distribution::Exponential;
        default: return d;
    }
}

bool hasThreshold(Distribution d) { return withoutThreshold(d) != d; }

LogDensityTerms standardLogDensity(StandardForm f, double z) {
    switch (f) {
        case StandardForm::Normal: return {-0.5 * z * z - kLogSqrt2Pi, -z, -1};
        case StandardForm::Logistic: {
            // ln f0 = −|z| − 2 ln(1 + e^−|z|); F0 = 1/(1 + e^−z).
            const double t = std::exp(-std::abs(z));
            const double upper = z >= 0 ? t / (1 + t) : 1 / (1 + t);  // 1 − F0
            return {-std::abs(z) - 2 * std::log1p(t), 2 * upper - 1, -2 * t / ((1 + t) * (1 + t))};
        }
        case StandardForm::SmallestExtreme: {
            const double e = std::exp(z);
            return {z - e, 1 - e, -e};
        }
        case StandardForm::LargestExtreme: {
            const double e = std::exp(-z);
            return {-z - e, e - 1, -e};
        }
    }
    return {};
}

double standardCdf(StandardForm f, double z) {
    switch (f) {
        case StandardForm::Normal: return 0.5 * std::erfc(-z / std::numbers::sqrt2);
        case StandardForm::Logistic: return z >= 0 ? 1 / (1 + std::exp(-z)) : std::exp(z) / (1 + std::exp(z));
        case StandardForm::SmallestExtreme: return -std::expm1(-std::exp(z));
        case StandardForm::LargestExtreme: return std::exp(-std::exp(-z));
    }
    return 0;
}

double standardUpperTail(StandardForm f, double z) {
    switch (f) {
        case StandardForm::Normal: return 0.5 * std::erfc(z / std::numbers::sqrt2);
        case StandardForm::Logistic: return standardCdf(f, -z);
        case StandardForm::SmallestExtreme: return std::exp(-std::exp(z));
        case StandardForm::LargestExtreme: return -std::expm1(-std::exp(-z));
    }
    return 0;
}

double standardLogCdf(StandardForm f, double z) {
    switch (f) {
        case StandardForm::Normal: return logPhi(z);
        case StandardForm::Logistic: return -softplus(-z);
        case StandardForm::SmallestExtreme: return logProbability(-std::expm1(-std::exp(z)));
        case StandardForm::LargestExtreme: return -std::exp(-z);
    }
    return 0;
}

double standardLogUpperTail(StandardForm f, double z) {
    switch (f) {
        case StandardForm::Normal: return logPhi(-z);
        case StandardForm::Logistic: return -softplus(z);
        case StandardForm::SmallestExtreme: return -std::exp(z);
        case StandardForm::LargestExtreme: return logProbability(-std::expm1(-std::exp(-z)));
    }
    return 0;
}

double standardQuantile(StandardForm f, double p) {
    switch (f) {
        case StandardForm::Normal: return normalQuantile(p);
        case StandardForm::Logistic: return std::log(p) - std::log1p(-p);
        case StandardForm::SmallestExtreme: return std::log(-std::log1p(-p));
        case StandardForm::LargestExtreme: return -std::log(-std::log(p));
    }
    return 0;
}

std::vector<NamedParameter> shownParameters(const DistributionFit& d) {
    std::vector<NamedParameter> p;
    switch (d.distribution) {
        case Distribution::Normal: p = {{"mean", d.location}, {"sd", d.scale}}; break;
        case Distribution::Lognormal:
        case Distribution::Lognormal3: p = {{"meanlog", d.location}, {"sdlog", d.scale}}; break;
        case Distribution::Exponential:
        case Distribution::Exponential2: p = {{"scale", d.scale}}; break;
        case Distribution::Weibull:
        case Distribution::Weibull3: p = {{"shape", 1 / d.scale}, {"scale", std::exp(d.location)}}; break;
        case Distribution::Gamma:
        case Distribution::Gamma3: p = {{"shape", d.shape}, {"scale", d.scale}}; break;
        case Distribution::SmallestExtremeValue:
        case Distribution::LargestExtremeValue:
        case Distribution::Logistic:
        case Distribution::Loglogistic:
        case Distribution::Loglogistic3: p = {{"location", d.location}, {"scale", d.scale}}; break;
        case Distribution::BoxCox: p = {{"lambda", d.lambda}, {"lambda_rounded", roundBoxCoxLambda(d.lambda)}}; break;
        case Distribution::Johnson:
        case Distribution::JohnsonSbMl:
        case Distribution::JohnsonSuMl:
            p = {{"gam", d.johnson.gam}, {"eta", d.johnson.eta}, {"eps", d.johnson.eps}, {"lam", d.johnson.lam}};
            break;
    }
    if (hasThreshold(d.distribution)) p.push_back({"threshold", d.threshold});
    return p;
}

double boxCoxTransform(double u, double lambda) {
    const double l = std::log(u);
    return lambda == 0 ? l : std::expm1(lambda * l) / lambda;
}

namespace {

// The inverse of the Box–Cox transformation: u with T(u) = t; 0 or +∞ where
// t lies beyond the range of T.
double boxCoxInverse(double t, double lambda) {
    if (lambda == 0) return std::exp(t);
    const double base = 1 + lambda * t;
    if (!(base > 0)) return lambda > 0 ? 0.0 : kInf;
    return std::exp(std::log1p(lambda * t) / lambda);
}

// The standardised value of x for the location–scale forms and Box–Cox;
// x must lie inside the support.
double standardised(const DistributionFit& d, double x) {
    switch (d.form) {
        case DistributionForm::LocationScale: return (x - d.location) / d.scale;
        case DistributionForm::LogLocationScale: return (std::log(x - d.threshold) - d.location) / d.scale;
        case DistributionForm::BoxCox: return (boxCoxTransform(x / d.reference, d.lambda) - d.location) / d.scale;
        default: return 0;
    }
}

bool usesStandardForm(const DistributionFit& d) {
    return d.form == DistributionForm::LocationScale || d.form == DistributionForm::LogLocationScale ||
           d.form == DistributionForm::BoxCox;
}

// The standard form of Box–Cox is the normal.
StandardForm standardOf(const DistributionFit& d) {
    return d.form == DistributionForm::BoxCox ? StandardForm::Normal : d.standard;
}

}  // namespace

bool inSupport(const DistributionFit& d, double x) {
    switch (d.form) {
        case DistributionForm::LocationScale: return std::isfinite(x);
        case DistributionForm::LogLocationScale:
        case DistributionForm::Gamma: return x > d.threshold && std::isfinite(x);
        case DistributionForm::BoxCox: return x > 0 && std::isfinite(x);
        case DistributionForm::Johnson: return johnsonInSupport(d.johnson, x);
    }
    return false;
}

// Below the support every form has F = 0 except a mirrored SL, which lies
// wholly below its ε: johnsonCdf knows which side a value outside lies on.
double cdf(const DistributionFit& d, double x) {
    if (d.form == DistributionForm::Johnson) return johnsonCdf(d.johnson, x);
    if (!inSupport(d, x)) return x == kInf ? 1.0 : 0.0;
    if (d.form == DistributionForm::Gamma) return gammaLower(d.shape, (x - d.threshold) / d.scale);
    return standardCdf(standardOf(d), standardised(d, x));
}

double upperTail(const DistributionFit& d, double x) {
    if (d.form == DistributionForm::Johnson) return johnsonUpperTail(d.johnson, x);
    if (!inSupport(d, x)) return x == kInf ? 0.0 : 1.0;
    if (d.form == DistributionForm::Gamma) return gammaUpper(d.shape, (x - d.threshold) / d.scale);
    return standardUpperTail(standardOf(d), standardised(d, x));
}

double logCdf(const DistributionFit& d, double x) {
    if (usesStandardForm(d) && inSupport(d, x)) return standardLogCdf(standardOf(d), standardised(d, x));
    if (d.form == DistributionForm::Johnson && johnsonInSupport(d.johnson, x))
        return logPhi(johnsonZ(d.johnson, x));
    return logProbability(cdf(d, x));
}

double logUpperTail(const DistributionFit& d, double x) {
    if (d.form == DistributionForm::Gamma && d.shape == 1 && inSupport(d, x)) return -(x - d.threshold) / d.scale;
    if (usesStandardForm(d) && inSupport(d, x)) return standardLogUpperTail(standardOf(d), standardised(d, x));
    if (d.form == DistributionForm::Johnson && johnsonInSupport(d.johnson, x))
        return logPhi(-johnsonZ(d.johnson, x));
    return logProbability(upperTail(d, x));
}

double logDensity(const DistributionFit& d, double x) {
    if (!inSupport(d, x)) return -kInf;
    switch (d.form) {
        case DistributionForm::LocationScale:
            return standardLogDensity(d.standard, standardised(d, x)).logDensity - std::log(d.scale);
        case DistributionForm::LogLocationScale: {
            const double y = std::log(x - d.threshold);
            return standardLogDensity(d.standard, (y - d.location) / d.scale).logDensity - std::log(d.scale) - y;
        }
        case DistributionForm::Gamma: {
            const double v = (x - d.threshold) / d.scale;
            return (d.shape - 1) * std::log(v) - v - std::lgamma(d.shape) - std::log(d.scale);
        }
        case DistributionForm::BoxCox: {
            const double u = x / d.reference;
            return standardLogDensity(StandardForm::Normal, standardised(d, x)).logDensity - std::log(d.scale) +
                   (d.lambda - 1) * std::log(u) - std::log(d.reference);
        }
        case DistributionForm::Johnson: {
            const double z = johnsonZ(d.johnson, x);
            return std::log(d.johnson.eta * johnsonSlope(d.johnson, x)) - 0.5 * z * z - kLogSqrt2Pi;
        }
    }
    return -kInf;
}

double quantile(const DistributionFit& d, double p) {
    switch (d.form) {
        case DistributionForm::LocationScale: return d.location + d.scale * standardQuantile(d.standard, p);
        case DistributionForm::LogLocationScale:
            return d.threshold + std::exp(d.location + d.scale * standardQuantile(d.standard, p));
        case DistributionForm::Gamma: return d.threshold + d.scale * boost::math::gamma_p_inv(d.shape, p, DoublePolicy());
        case DistributionForm::BoxCox:
            return d.reference * boxCoxInverse(d.location + d.scale * normalQuantile(p), d.lambda);
        case DistributionForm::Johnson: return johnsonQuantile(d.johnson, p);
    }
    return 0;
}

}  // namespace orva
