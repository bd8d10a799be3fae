// A row of the identification as the fit the other analyses build on: its
// distribution function, upper tail and quantiles against Boost.Math's own
// distributions of the same parameters; its refit the same family by the
// row's own method (the row's parameters again on the same values, on any
// thread); and the values it cannot refit.
#include <gtest/gtest.h>

#include <boost/math/distributions/extreme_value.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "capability/sort.h"
#include "identification/identified_distribution.h"
#include "identification/identify.h"
#include "support/drawn_values.h"

namespace orva {
namespace {

// A Weibull of shape 1.6, scale 3 above a threshold of 10, drawn.
std::vector<double> weibull3Sample(int n, std::uint64_t seed) {
    // Boost's weibull takes the shape first and the scale second, so this is shape 1.6 and scale
    // 3; the threshold 10 is added to each quantile afterwards.
    const boost::math::weibull law(1.6, 3.0);
    // Each standard normal z handed to the lambda becomes a probability through the normal CDF and
    // then a Weibull value through the Weibull quantile, so the draws follow the shifted Weibull
    // rather than the normal.
    return test::drawnValues(n, seed, 1, [&](double z) {
        return 10 + boost::math::quantile(law, boost::math::cdf(boost::math::normal(), z));
    });
}

// Fields not set here, such as lambda and the Johnson parameters, keep DistributionFit's default
// initialisation; shape and threshold default to 1 and 0 for the families that have neither.
DistributionFit fitOf(Distribution d, DistributionForm form, StandardForm standard, double location, double scale,
                      double shape = 1, double threshold = 0) {
    DistributionFit f;
    f.distribution = d;
    f.form = form;
    f.standard = standard;
    f.location = location;
    f.scale = scale;
    f.shape = shape;
    f.threshold = threshold;
    return f;
}

TEST(IdentifiedDistribution, ItsFunctionsAreThoseOfTheFamilyWithItsParameters) {
    struct Case {
        const char* what;
        DistributionFit fit;
        std::function<double(double)> cdf, upper, quantile;
    };
    using namespace boost::math;
    const weibull w(1.6, 3.0);
    const gamma_distribution<> g(2.5, 0.4);
    const lognormal ln(0.3, 0.5);
    const logistic lo(5.0, 0.7);
    const extreme_value ev(2.0, 1.5);  // the largest extreme value
    // The log-location-scale Weibull carries the log of Boost's scale as location and the
    // reciprocal of Boost's shape as scale, so ln 3 and 1/1.6 stand for weibull(1.6, 3); the
    // gamma's threshold −1 shifts each x by +1 before Boost's gamma sees it, and its quantile back
    // by −1.
    const Case cases[] = {
        {"Weibull with threshold",
         fitOf(Distribution::Weibull3, DistributionForm::LogLocationScale, StandardForm::SmallestExtreme, std::log(3.0),
               1 / 1.6, 1, 10),
         [&](double x) { return cdf(w, x - 10); }, [&](double x) { return cdf(complement(w, x - 10)); },
         [&](double p) { return 10 + quantile(w, p); }},
        {"gamma with threshold",
         fitOf(Distribution::Gamma3, DistributionForm::Gamma, StandardForm::Normal, 0, 0.4, 2.5, -1),
         [&](double x) { return cdf(g, x + 1); }, [&](double x) { return cdf(complement(g, x + 1)); },
         [&](double p) { return quantile(g, p) - 1; }},
        {"log-normal with threshold",
         fitOf(Distribution::Lognormal3, DistributionForm::LogLocationScale, StandardForm::Normal, 0.3, 0.5, 1, 4),
         [&](double x) { return cdf(ln, x - 4); }, [&](double x) { return cdf(complement(ln, x - 4)); },
         [&](double p) { return 4 + quantile(ln, p); }},
        {"logistic", fitOf(Distribution::Logistic, DistributionForm::LocationScale, StandardForm::Logistic, 5.0, 0.7),
         [&](double x) { return cdf(lo, x); }, [&](double x) { return cdf(complement(lo, x)); },
         [&](double p) { return quantile(lo, p); }},
        {"largest extreme value",
         fitOf(Distribution::LargestExtremeValue, DistributionForm::LocationScale, StandardForm::LargestExtreme, 2.0,
               1.5),
         [&](double x) { return cdf(ev, x); }, [&](double x) { return cdf(complement(ev, x)); },
         [&](double p) { return quantile(ev, p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IdentifiedDistribution d(c.fit);
        EXPECT_EQ(d.name(), distributionKey(c.fit.distribution));
        // The probabilities come within 1e-9 of either end, so both tails are checked where the
        // CDF is near 0 or near 1.
        for (const double p : {1e-9, 0.00135, 0.1, 0.5, 0.9, 0.99865, 1 - 1e-9}) {
            const double x = c.quantile(p);
            // The quantile tolerance is relative above |x| = 1 and an absolute 1e-12 below it; the
            // CDF tolerance is relative to F but floored at F = 1e-3, so at F near 1e-9 it allows
            // only an absolute 1e-16.
            EXPECT_NEAR(d.quantile(p), x, 1e-12 * std::max(1.0, std::abs(x))) << p;
            EXPECT_NEAR(d.cdf(x), c.cdf(x), 1e-13 * std::max(1e-3, c.cdf(x))) << p;
            // The upper tail keeps its digits where 1 − F would have none.
            EXPECT_NEAR(d.upperTail(x), c.upper(x), 1e-10 * c.upper(x)) << p;
        }
    }
}

// The refits are compared with EXPECT_EQ, not a tolerance, so a dependence on state shared by the
// two concurrent refits, or on which finishes first, could show as a mismatch.
TEST(IdentifiedDistribution, RefitIsTheRowsOwnFitOnTheSameValuesOnAnyThread) {
    std::vector<double> sorted = weibull3Sample(300, 20261213);
    // identifyDistribution gets the values in draw order; only afterwards are they sorted in
    // place, and each refit below is given the sorted vector.
    const IdentificationResult r = identifyDistribution(IdentificationInput{sorted}, Progress::none());
    sortValues(sorted);
    int fitted = 0;
    for (const FitRow& row : r.rows) {
        // Rows without a fit have no parameters to compare and are skipped, but the count below
        // still demands at least 15 fitted rows.
        if (!row.fit) continue;
        ++fitted;
        SCOPED_TRACE(std::string(distributionKey(row.distribution)));
        // Refitted by two threads at once, as the bootstrap does.
        std::unique_ptr<FittedDistribution> a, b;
        const IdentifiedDistribution d(*row.fit);
        // The lambda captures a, b and d by reference; b is read only after join, which comes
        // before d goes out of scope at the end of the loop body.
        std::thread other([&] { b = d.refit(sorted); });
        a = d.refit(sorted);
        other.join();
        for (const auto* again : {a.get(), b.get()}) {
            ASSERT_NE(again, nullptr);
            // The cast relies on refit of an IdentifiedDistribution returning another
            // IdentifiedDistribution; the ASSERT_NE above stops the test on a null result.
            const DistributionFit& f = static_cast<const IdentifiedDistribution*>(again)->fit();
            EXPECT_EQ(f.distribution, row.fit->distribution);
            EXPECT_EQ(f.location, row.fit->location);
            EXPECT_EQ(f.scale, row.fit->scale);
            EXPECT_EQ(f.shape, row.fit->shape);
            EXPECT_EQ(f.threshold, row.fit->threshold);
            EXPECT_EQ(f.lambda, row.fit->lambda);
            EXPECT_EQ(f.johnson.gam, row.fit->johnson.gam);
            EXPECT_EQ(f.johnson.eta, row.fit->johnson.eta);
            EXPECT_EQ(f.johnson.eps, row.fit->johnson.eps);
            EXPECT_EQ(f.johnson.lam, row.fit->johnson.lam);
        }
    }
    EXPECT_GE(fitted, 15);
    // The sample's own law comes first.
    ASSERT_NE(bestRow(r), nullptr);
    // bestRow is checked non-null first so that it can be dereferenced here; the Weibull3 row must
    // rank first for a sample drawn from that law.
    EXPECT_EQ(bestRow(r)->distribution, Distribution::Weibull3);
}

// Twenty thousand draws make the estimates tight enough for fixed tolerances around the drawn
// law's shape 1.6, scale 3 and threshold 10.
TEST(IdentifiedDistribution, RefitRecoversTheLawOfALargeSample) {
    std::vector<double> sorted = weibull3Sample(20000, 7);
    sortValues(sorted);
    // Started from another Weibull: only the family counts.
    const IdentifiedDistribution start(fitOf(Distribution::Weibull3, DistributionForm::LogLocationScale,
                                             StandardForm::SmallestExtreme, 0, 1, 1, 0));
    const auto again = start.refit(sorted);
    ASSERT_NE(again, nullptr);
    // shownParameters turns the stored fit into the displayed values, listed below as shape, scale
    // and threshold; a size other than 3 stops the test before indexing.
    const std::vector<NamedParameter> p = shownParameters(static_cast<const IdentifiedDistribution&>(*again).fit());
    ASSERT_EQ(p.size(), 3u);
    // shape, scale, threshold: within a few standard errors of 20000 values.
    EXPECT_NEAR(p[0].value, 1.6, 0.05);
    EXPECT_NEAR(p[1].value, 3.0, 0.08);
    EXPECT_NEAR(p[2].value, 10.0, 0.05);
}

// Each refusal is a null refit: seven values, twenty copies of 4.5, and a zero for the
// positive-only Weibull; the normal accepts the same zero-containing values, so that refusal comes
// from the family, not the values.
TEST(IdentifiedDistribution, NoRefitWhereTheRowWouldHaveNoFit) {
    const IdentifiedDistribution weibull(
        fitOf(Distribution::Weibull, DistributionForm::LogLocationScale, StandardForm::SmallestExtreme, 0, 1));
    const IdentifiedDistribution normal(fitOf(Distribution::Normal, DistributionForm::LocationScale,
                                              StandardForm::Normal, 0, 1));
    const std::vector<double> seven = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<double> equal(20, 4.5);
    const std::vector<double> withZero = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(normal.refit(seven), nullptr);     // fewer than 8 values
    EXPECT_EQ(normal.refit(equal), nullptr);     // no spread
    EXPECT_EQ(weibull.refit(withZero), nullptr); // a family of positive data, a value 0
    EXPECT_NE(normal.refit(withZero), nullptr);
}

}  // namespace
}  // namespace orva
