// The probability plots (Hazen positions, the fitted line, the bands against
// the closed forms of the normal and of the two-parameter exponential and
// against R's covariance of a Weibull fit) and the capability under a fitted
// distribution (the parts per million and the percentile indices against
// Boost's distributions; the Box–Cox indices against the normal indices of
// the same values transformed by hand; limits that cannot be transformed).
#include <gtest/gtest.h>

#include <boost/math/distributions.hpp>
#include <cmath>
#include <random>
#include <vector>

#include "capability/sort.h"
#include "identification/fit_capability.h"
#include "identification/identify.h"
#include "identification/probability_plot.h"

namespace orva {
namespace {

namespace bm = boost::math;

// R: set.seed(21); x <- round(10 + rweibull(40, shape=1.8, scale=2), 3)
const std::vector<double> kWeibullSample = {
    10.906, 12.389, 11.130, 12.677, 10.340, 10.508, 13.165, 12.737, 10.187, 10.731, 11.209, 10.445, 13.575, 11.331,
    12.724, 13.868, 11.566, 12.279, 11.634, 11.293, 14.598, 11.357, 10.934, 10.488, 12.246, 10.899, 11.456, 10.927,
    11.095, 11.205, 10.447, 11.615, 11.014, 10.763, 10.672, 12.637, 12.534, 11.252, 12.101, 11.612};

// Keeps the sorted values, their distinct-value weighted sample and the row fitted from both,
// which probabilityPlot and parameterCovariance take together.
struct Fitted {
    std::vector<double> sorted;
    WeightedSample sample;
    FitRow row;
};

// The values are sorted in place before distinctValues runs, so the weighted sample and the fitted
// row both come from sorted data.
Fitted fitted(Distribution d, std::vector<double> values) {
    Fitted f;
    f.sorted = std::move(values);
    sortValues(f.sorted);
    f.sample = distinctValues(f.sorted);
    f.row = fitRow(d, f.sorted, f.sample, Progress::none());
    return f;
}

std::vector<double> drawnNormal(double mean, double sd, int n, unsigned seed) {
    std::mt19937_64 g(seed);
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(bm::quantile(bm::normal_distribution<>(mean, sd), (static_cast<double>(g() >> 11) + 0.5) / 9007199254740992.0));
    return v;
}

TEST(IdentificationPlot, NormalPlotHasHazenPositionsAndTheBandOfItsInformation) {
    const Fitted f = fitted(Distribution::Normal, kWeibullSample);
    ASSERT_TRUE(f.row.fit);
    const ProbabilityPlot plot = probabilityPlot(*f.row.fit, f.sorted, f.sample);
    const double n = 40;
    ASSERT_EQ(plot.points.size(), 40u);
    // Hazen positions are (i + 0.5)/n for the i-th sorted value counted from 0: the first is
    // 0.5/40 = 0.0125, index 9 is 9.5/40 = 0.2375, and the last point carries the sample's largest
    // value, 14.598.
    EXPECT_DOUBLE_EQ(plot.points.front().probability, 0.5 / n);
    EXPECT_DOUBLE_EQ(plot.points[9].probability, 9.5 / n);
    EXPECT_DOUBLE_EQ(plot.points.back().value, 14.598);
    EXPECT_EQ(plot.probabilityScale, ProbabilityScale::Normal);
    ASSERT_TRUE(plot.hasBand);
    // At the maximum the information is diag(N/σ², 2N/σ²): Var x_p = σ²/N + z_p²·σ²/(2N).
    const double sigma = f.row.fit->scale * std::sqrt((n - 1) / n);
    // The line runs from the first Hazen position to its mirror, 1 − 0.5/40 = 0.9875.
    EXPECT_NEAR(plot.line.front().probability, 0.5 / n, 1e-15);
    EXPECT_NEAR(plot.line.back().probability, 1 - 0.5 / n, 1e-15);
    for (const PlotLinePoint& p : plot.line) {
        const double z = bm::quantile(bm::normal_distribution<>(), p.probability);
        EXPECT_NEAR(p.quantile, f.row.fit->location + f.row.fit->scale * z, 1e-12);
        // At the median z = 0 the half-width reduces to about 1.96·σ/√40, and it widens with |z|
        // as the term z²σ²/(2N) grows.
        const double half = 1.959963984540054 * sigma * std::sqrt(1 / n + z * z / (2 * n));
        EXPECT_NEAR(p.upper - p.quantile, half, 1e-6 * half);
        // Both sides are checked, so the band must be symmetric about the fitted quantile.
        EXPECT_NEAR(p.quantile - p.lower, half, 1e-6 * half);
        // The line is straight on the plot's own scales.
        EXPECT_NEAR(probabilityCoordinate(plot, p.probability), z, 1e-9);
    }
}

TEST(IdentificationPlot, WeibullCovarianceAgreesWithRAndTheLineIsStraightOnItsScales) {
    const Fitted f = fitted(Distribution::Weibull, kWeibullSample);
    ASSERT_TRUE(f.row.fit);
    // The covariance is a flattened 2×2 matrix in (μ, σ): c[0] is Var μ, c[1] their covariance and
    // c[3] Var σ.
    const std::vector<double> c = parameterCovariance(*f.row.fit, f.sample);
    ASSERT_EQ(c.size(), 4u);
    // (μ, σ) = (ln scale, 1/shape) to (shape, scale).
    const double mu = f.row.fit->location, sigma = f.row.fit->scale;
    // Delta method: shape = 1/σ has derivative −1/σ², giving Var σ/σ⁴; scale = e^μ has derivative
    // e^μ, giving e^{2μ}·Var μ; the covariance multiplies both derivatives, −e^μ/σ² times Cov(μ,
    // σ).
    const double varShape = c[3] / std::pow(sigma, 4);
    const double varScale = std::exp(2 * mu) * c[0];
    const double covariance = -std::exp(mu) / (sigma * sigma) * c[1];
    // fitdist(x, "weibull", control=list(reltol=1e-16))$vcov (from optim's
    // numerical Hessian, good to about 1e-4).
    EXPECT_NEAR(varShape, 1.332395249438, 1e-3 * 1.332395249438);
    EXPECT_NEAR(varScale, 0.0379252177462, 1e-3 * 0.0379252177462);
    EXPECT_NEAR(covariance, 0.0770288532350, 1e-3 * 0.0770288532350);

    const ProbabilityPlot plot = probabilityPlot(*f.row.fit, f.sorted, f.sample);
    // A Weibull plot uses smallest-extreme probability coordinates and log values above the
    // threshold, so ln x = μ + σ·w puts every line point on a straight line, checked here to
    // 1e-12.
    EXPECT_EQ(plot.probabilityScale, ProbabilityScale::SmallestExtreme);
    EXPECT_EQ(plot.valueScale, ValueScale::LogAboveThreshold);
    for (const PlotLinePoint& p : plot.line)
        EXPECT_NEAR(valueCoordinate(plot, p.quantile), mu + sigma * probabilityCoordinate(plot, p.probability), 1e-12);
}

TEST(IdentificationPlot, TwoParameterExponentialBandFromTheExactCovarianceOfItsEstimates) {
    const Fitted f = fitted(Distribution::Exponential2, kWeibullSample);
    ASSERT_TRUE(f.row.fit);
    const ProbabilityPlot plot = probabilityPlot(*f.row.fit, f.sorted, f.sample);
    ASSERT_TRUE(plot.hasBand);
    const double n = 40, b = f.row.fit->scale;
    for (const PlotLinePoint& p : plot.line) {
        const double q = -std::log1p(-p.probability);  // x_p = τ + β·q
        // The variance of τ̂ + β̂·q from the estimates' exact covariance: at q = 0 it is β²/(N(N −
        // 1)) = β²/1560, and at q = 1 it is β²(1/39 − 1/1560).
        const double variance = b * b * (q * q / (n - 1) + 1 / (n * (n - 1)) - 2 * q / (n * (n - 1)));
        EXPECT_NEAR(p.upper - p.quantile, 1.959963984540054 * std::sqrt(variance), 1e-6 * std::sqrt(variance));
    }
}

TEST(IdentificationCapability, PartsPerMillionAndPercentileIndicesFromTheFittedDistribution) {
    const Fitted f = fitted(Distribution::Weibull3, kWeibullSample);
    ASSERT_TRUE(f.row.fit);
    const DistributionFit& d = *f.row.fit;
    FitCapabilityInput in;
    in.fit = d;
    in.values = kWeibullSample;
    in.limits = {10.3, 14.0, std::nullopt};
    const FitCapability c = capabilityUnderFit(in);
    // Boost's weibull is rebuilt from the log-location-scale fit as shape 1/scale and scale
    // e^location; the threshold is subtracted from each limit before the CDF is taken.
    const bm::weibull_distribution<> w(1 / d.scale, std::exp(d.location));
    // Parts per million are tail probabilities times 1e6, the upper one taken through the
    // complement.
    EXPECT_NEAR(*c.capability.expected.below, bm::cdf(w, 10.3 - d.threshold) * 1e6, 1e-9);
    EXPECT_NEAR(*c.capability.expected.above, bm::cdf(bm::complement(w, 14.0 - d.threshold)) * 1e6, 1e-9);
    const double lo = d.threshold + bm::quantile(w, 0.00135), mid = d.threshold + bm::quantile(w, 0.5),
                 hi = d.threshold + bm::quantile(w, 0.99865);
    // The indices use the fitted 0.00135 and 0.99865 quantiles: Pp divides the tolerance width by
    // hi − lo, and Ppk takes the smaller of each side's distance from the median over that side's
    // half-span.
    EXPECT_NEAR(*c.capability.pp, (14.0 - 10.3) / (hi - lo), 1e-12);
    EXPECT_NEAR(*c.capability.ppk, std::min((mid - 10.3) / (mid - lo), (14.0 - mid) / (hi - mid)), 1e-12);
    // A fit other than Box–Cox gives no boxCox block.
    EXPECT_FALSE(c.boxCox);
}

TEST(IdentificationCapability, BoxCoxIndicesAreTheNormalIndicesOfTheTransformedValues) {
    // Near-normal data with a spread of a few percent: λ rounds to 1 or
    // some other half; the indices are those of (x^λ − 1)/λ by hand.
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<double> values = drawnNormal(50, 5, 120, seed);
        const Fitted f = fitted(Distribution::BoxCox, values);
        ASSERT_TRUE(f.row.fit);
        FitCapabilityInput in;
        in.fit = *f.row.fit;
        // The row's rounded λ is passed explicitly, and the hand transform below uses the same
        // value, so the indices must follow the rounded λ rather than the unrounded fit.
        in.lambdaRounded = f.row.lambdaRounded;
        in.values = values;
        in.limits = {35.0, 70.0, std::nullopt};
        const FitCapability c = capabilityUnderFit(in);
        ASSERT_TRUE(c.boxCox);
        const double l = f.row.lambdaRounded;
        // λ = 0 takes the log branch; otherwise (x^λ − 1)/λ, so λ = 0.5 and x = 4 give (2 − 1)/0.5
        // = 2.
        auto t = [&](double x) { return l == 0 ? std::log(x) : (std::pow(x, l) - 1) / l; };
        std::vector<double> transformed;
        for (const double x : values) transformed.push_back(t(x));
        const CapabilityLimits limits{t(35.0), t(70.0), std::nullopt};
        // The expected indices run the ordinary normal-capability path on the transformed values
        // and limits.
        const NormalIndices expected = normalIndices(estimateSigmas(transformed), limits, 0.95);
        EXPECT_NEAR(*c.boxCox->limits.lsl, t(35.0), 1e-12 * std::abs(t(35.0)));
        EXPECT_NEAR(*c.boxCox->indices.overall.spread, *expected.overall.spread, 1e-9);
        EXPECT_NEAR(*c.boxCox->indices.overall.centred, *expected.overall.centred, 1e-9);
        EXPECT_NEAR(*c.boxCox->indices.within.spread, *expected.within.spread, 1e-9);
        EXPECT_NEAR(*c.boxCox->indices.within.centred, *expected.within.centred, 1e-9);
        EXPECT_FALSE(c.boxCox->lowerLeftOut);
    }
}

TEST(IdentificationCapability, ALimitThatCannotBeTransformedIsLeftOut) {
    const struct {
        double limit, lambda;
        bool transformable;
    } cases[] = {{-1, 0.5, false}, {0, 0.5, true}, {0, 0, false}, {0, -1, false}, {2, -1, true}, {1e-9, -2, true}};
    for (const auto& c : cases) EXPECT_EQ(boxCoxTransformable(c.limit, c.lambda), c.transformable) << c.limit << " " << c.lambda;

    const std::vector<double> values = drawnNormal(50, 5, 120, 4);
    const Fitted f = fitted(Distribution::BoxCox, values);
    FitCapabilityInput in;
    in.fit = *f.row.fit;
    // λ is forced to −0.5 whatever the row fitted, so the lower limit 0 would need 0^−0.5 and
    // cannot be transformed while 70 can.
    in.lambdaRounded = -0.5;
    in.values = values;
    in.limits = {0.0, 70.0, std::nullopt};
    const FitCapability c = capabilityUnderFit(in);
    ASSERT_TRUE(c.boxCox);
    EXPECT_TRUE(c.boxCox->lowerLeftOut);
    EXPECT_FALSE(c.boxCox->limits.lsl);
    EXPECT_FALSE(c.boxCox->indices.overall.lower);
    // With the lower side gone the centred index is the upper index alone, so the two must be
    // equal.
    ASSERT_TRUE(c.boxCox->indices.overall.centred);  // from the upper side alone
    EXPECT_DOUBLE_EQ(*c.boxCox->indices.overall.centred, *c.boxCox->indices.overall.upper);
    // The fitted distribution's own figures keep both sides.
    EXPECT_TRUE(c.capability.expected.below);
}

}  // namespace
}  // namespace orva
