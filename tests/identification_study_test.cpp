// The identification study: A² of every form against a direct sum in long
// double with Boost's distributions, the p-values against the published
// points, the refusals and the notes of rows that cannot be fitted, the
// ranking and the likelihood-ratio tests, and the recovery of the family a
// sample was drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions.hpp>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "capability/sort.h"
#include "identification/identify.h"

namespace orva {
namespace {

namespace bm = boost::math;

// n values drawn by the quantile function q: the 53 high bits of a 64-bit
// Mersenne twister as a uniform number in (0, 1).
std::vector<double> drawn(const std::function<double(double)>& q, int n, unsigned seed) {
    std::mt19937_64 g(seed);
    std::vector<double> v;
    // mt19937_64 is fully specified by the standard, so the same seed yields the same sample on
    // every platform.
    for (int i = 0; i < n; ++i) v.push_back(q((static_cast<double>(g() >> 11) + 0.5) / 9007199254740992.0));
    return v;
}

// Runs the identification with no progress reporting.
IdentificationResult identify(const std::vector<double>& values) {
    return identifyDistribution(IdentificationInput{values}, Progress::none());
}

const FitRow& rowFor(const IdentificationResult& r, Distribution d) {
    for (const FitRow& row : r.rows)
        if (row.distribution == d) return row;
    // A family missing from the rows throws, which gtest reports as a failure of the test.
    throw std::logic_error("no row");
}

// A² by its definition, value by value, in long double.
long double a2Reference(std::vector<double> x, const std::function<long double(long double)>& cdf) {
    // The vector is a copy, so sorting here leaves the caller's sample in draw order; tied values
    // stay separate, one term each.
    std::sort(x.begin(), x.end());
    const long double n = x.size();
    long double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // With 0-based i the weight 2i + 1 is the definition's 2i − 1; each term pairs ln F at the
        // i-th smallest value with ln(1 − F) at the i-th largest, so for n = 3 the weights are 1,
        // 3, 5 and x₀ pairs with x₂.
        sum += (2.0L * i + 1) * (std::log(cdf(x[i])) + std::log(1 - cdf(x[x.size() - 1 - i])));
    }
    return -n - sum / n;
}

TEST(IdentificationStudy, AndersonDarlingOfEveryFormAgainstADirectSumInLongDouble) {
    // A skewed sample, and the same rounded to one decimal so that many
    // values repeat (the sums over distinct values weigh them by position).
    std::vector<double> skewed = drawn([](double u) { return 3 + bm::quantile(bm::gamma_distribution<>(2.5, 1.2), u); }, 300, 11);
    std::vector<double> tied = skewed;
    for (double& v : tied) v = std::round(v * 10) / 10;
    for (const std::vector<double>* sample : {&skewed, &tied}) {
        const IdentificationResult r = identify(*sample);
        ASSERT_EQ(r.refusal, IdentificationRefusal::None);
        int checked = 0;
        for (const FitRow& row : r.rows) {
            if (!row.fit) continue;
            const DistributionFit& f = *row.fit;
            using LD = long double;
            std::function<LD(LD)> cdf;
            // Each case rebuilds the fitted law from the row's fields in long double: the Weibull
            // takes 1/scale as shape and e^location as Boost's scale, and the exponential's rate
            // is 1/scale.
            switch (f.distribution) {
                case Distribution::Normal:
                    cdf = [&](LD x) { return bm::cdf(bm::normal_distribution<LD>(f.location, f.scale), x); };
                    break;
                case Distribution::Lognormal3:
                    cdf = [&](LD x) { return bm::cdf(bm::lognormal_distribution<LD>(f.location, f.scale), x - f.threshold); };
                    break;
                case Distribution::Weibull:
                    cdf = [&](LD x) { return bm::cdf(bm::weibull_distribution<LD>(1 / f.scale, std::exp(LD(f.location))), x); };
                    break;
                case Distribution::Gamma3:
                    cdf = [&](LD x) { return bm::cdf(bm::gamma_distribution<LD>(f.shape, f.scale), x - f.threshold); };
                    break;
                case Distribution::Exponential2:
                    cdf = [&](LD x) { return bm::cdf(bm::exponential_distribution<LD>(1 / LD(f.scale)), x - f.threshold); };
                    break;
                case Distribution::Logistic:
                    cdf = [&](LD x) { return bm::cdf(bm::logistic_distribution<LD>(f.location, f.scale), x); };
                    break;
                case Distribution::LargestExtremeValue:
                    cdf = [&](LD x) { return bm::cdf(bm::extreme_value_distribution<LD>(f.location, f.scale), x); };
                    break;
                case Distribution::SmallestExtremeValue:
                    // −X is the largest extreme value of location −μ.
                    cdf = [&](LD x) { return 1 - bm::cdf(bm::extreme_value_distribution<LD>(-f.location, f.scale), -x); };
                    break;
                case Distribution::JohnsonSbMl:
                    cdf = [&](LD x) {
                        const JohnsonParams& p = f.johnson;
                        // The Johnson SB value is mapped to u in (0, 1) by its offset ε and range
                        // λ, and F is Φ(γ + η·ln(u/(1 − u))).
                        const LD u = (x - p.eps) / p.lam;
                        return bm::cdf(bm::normal_distribution<LD>(), p.gam + p.eta * std::log(u / (1 - u)));
                    };
                    break;
                // continue inside the switch applies to the enclosing for loop, so families
                // without a reference here are skipped and not counted.
                default: continue;
            }
            SCOPED_TRACE(std::string(distributionKey(f.distribution)));
            const long double expected = a2Reference(*sample, cdf);
            // The tolerance is relative 1e-10 when A² exceeds 1 and an absolute 1e-10 below it.
            EXPECT_NEAR(row.ad, static_cast<double>(expected), 1e-10 * std::max(1.0L, expected));
            ++checked;
        }
        // At least eight of the nine reference families must be fitted for each sample, with and
        // without ties.
        EXPECT_GE(checked, 8);
    }
}

TEST(IdentificationStudy, PValuesFromTheFormulasAndTheTables) {
    // The exponential formula at the upper points of the same modified
    // statistic (Davis and Stephens 1989, for scale estimated: 15%, 10%,
    // 5%, 2.5%, 1% at 0.916, 1.062, 1.321, 1.591, 1.959) gives those
    // levels back.
    const struct {
        double point, alpha;
    } exponential[] = {{0.916, 0.15}, {1.062, 0.10}, {1.321, 0.05}, {1.591, 0.025}, {1.959, 0.01}};
    // Each tabled point must give back its level to within 10% of it, so 0.05 must come back
    // between 0.045 and 0.055.
    for (const auto& e : exponential) EXPECT_NEAR(exponentialAndersonDarlingP(e.point), e.alpha, 0.1 * e.alpha) << e.point;
    // Through A*: at N = 50 the modification is 1 + 0.6/50.
    EXPECT_DOUBLE_EQ(*andersonDarlingPFor(Distribution::Exponential, 1.321 / 1.012, 50).p, exponentialAndersonDarlingP(1.321));

    // The tables' ranges: A* = A²(1 + 0.2/√N) for the extreme values, (1 + 0.25/N) for the logistic.
    const double n = 100, ev = 1 + 0.2 / std::sqrt(n), lg = 1 + 0.25 / n;
    const struct {
        Distribution d;
        double modified;
        double low, high;
    } ranges[] = {
        {Distribution::Weibull, 0.40, 0.25, 1},     {Distribution::SmallestExtremeValue, 0.70, 0.05, 0.10},
        {Distribution::LargestExtremeValue, 0.80, 0.025, 0.05}, {Distribution::Weibull, 1.05, 0, 0.01},
        {Distribution::Logistic, 0.50, 0.10, 0.25}, {Distribution::Loglogistic, 0.95, 0.005, 0.01},
        {Distribution::Logistic, 1.20, 0, 0.005},
    };
    for (const auto& c : ranges) {
        // Only the logistic and log-logistic use the 0.25/N factor; the Weibull rows take the
        // extreme-value one.
        const bool extreme = c.d != Distribution::Logistic && c.d != Distribution::Loglogistic;
        const AndersonDarlingP p = andersonDarlingPFor(c.d, c.modified / (extreme ? ev : lg), static_cast<long>(n));
        ASSERT_TRUE(p.range) << c.modified;
        // For these families the tables give a bracket of levels the statistic falls between and
        // no single p, so p stays empty and range holds the bracket.
        EXPECT_FALSE(p.p);
        EXPECT_DOUBLE_EQ(p.range->low, c.low) << c.modified;
        EXPECT_DOUBLE_EQ(p.range->high, c.high) << c.modified;
    }
    // No published figure for estimated thresholds, gamma, Box–Cox, Johnson.
    for (const Distribution d : {Distribution::Weibull3, Distribution::Gamma, Distribution::BoxCox, Distribution::Johnson}) {
        const AndersonDarlingP p = andersonDarlingPFor(d, 0.5, 100);
        EXPECT_FALSE(p.p);
        EXPECT_FALSE(p.range);
    }
}

TEST(IdentificationStudy, RefusesTooFewValuesAndValuesAllEqual) {
    // Seven values are refused with no rows, while the eight values below are accepted, so the
    // count boundary lies between seven and eight.
    const IdentificationResult few = identify({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(few.refusal, IdentificationRefusal::TooFewValues);
    EXPECT_TRUE(few.rows.empty());
    // Twenty equal values pass the count check but have no spread, which is a separate refusal.
    const IdentificationResult equal = identify(std::vector<double>(20, 25.4));
    EXPECT_EQ(equal.refusal, IdentificationRefusal::AllValuesEqual);
    EXPECT_TRUE(equal.rows.empty());
    EXPECT_EQ(identify({1, 2, 3, 4, 5, 6, 7, 9}).refusal, IdentificationRefusal::None);
}

TEST(IdentificationStudy, ValuesNotPositiveLeaveOutThePositiveFamiliesOnly) {
    // A normal of mean 1 and standard deviation 2 gives negative values among 200 draws, which the
    // test confirms through r.minimum.
    std::vector<double> values = drawn([](double u) { return bm::quantile(bm::normal_distribution<>(1, 2), u); }, 200, 3);
    const IdentificationResult r = identify(values);
    ASSERT_EQ(r.refusal, IdentificationRefusal::None);
    // Every family keeps a row even when it cannot fit, kDistributionCount rows in all.
    ASSERT_EQ(r.rows.size(), static_cast<std::size_t>(kDistributionCount));
    EXPECT_LT(r.minimum, 0);
    // firstWithout records the index of the first row without a fit; a fitted row seen after it
    // would mean an unfitted row ranked above a fitted one.
    std::size_t firstWithout = r.rows.size();
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const FitRow& row = r.rows[i];
        if (needsPositiveData(row.distribution)) {
            EXPECT_EQ(row.note, FitNote::NeedsPositiveData) << distributionKey(row.distribution);
            EXPECT_FALSE(row.fit);
        }
        if (!row.fit) firstWithout = std::min(firstWithout, i);
        else EXPECT_LT(i, firstWithout) << "a fitted row after one without a fit";
    }
    // The threshold families still fit, below the smallest value.
    const FitRow& normal = rowFor(r, Distribution::Normal);
    EXPECT_TRUE(normal.fit);
    // The best-ranked row must carry no note.
    EXPECT_EQ(r.rows.front().note, FitNote::None);
}

TEST(IdentificationStudy, RowsWhoseLikelihoodHasNoMaximumSaySo) {
    // A Weibull of shape 0.7: density infinite at the threshold, and the
    // three-parameter profile rises all the way to the smallest value.
    const std::vector<double> steep =
        drawn([](double u) { return 5 + bm::quantile(bm::weibull_distribution<>(0.7, 2), u); }, 300, 5);
    const IdentificationResult r = identify(steep);
    EXPECT_EQ(rowFor(r, Distribution::Weibull3).note, FitNote::RisesToMinimum);
    EXPECT_FALSE(rowFor(r, Distribution::Weibull3).fit);
    // Without a fit there is no likelihood-ratio p-value for the threshold either.
    EXPECT_FALSE(rowFor(r, Distribution::Weibull3).lrtP);
    // The others go on: the two-parameter Weibull fits, and ranks.
    EXPECT_TRUE(rowFor(r, Distribution::Weibull).fit);

    // Normal data: the log-normal's threshold runs towards −∞ (the normal).
    const std::vector<double> normal =
        drawn([](double u) { return bm::quantile(bm::normal_distribution<>(25.4, 0.01), u); }, 1000, 5);
    const IdentificationResult n = identify(normal);
    EXPECT_EQ(rowFor(n, Distribution::Lognormal3).note, FitNote::RisesToTwoParameters);
}

TEST(IdentificationStudy, RankedByAiccWithTheLikelihoodRatioTestsOfTheThresholds) {
    const std::vector<double> values =
        drawn([](double u) { return 10 + bm::quantile(bm::lognormal_distribution<>(0.5, 0.5), u); }, 400, 9);
    const IdentificationResult r = identify(values);
    double previous = -INFINITY;
    for (const FitRow& row : r.rows) {
        if (!row.fit) continue;
        // Fitted rows must come in ascending AICc; unfitted rows are skipped.
        EXPECT_GE(row.aicc, previous);
        previous = row.aicc;
        const double k = row.parameters;
        // AICc = −2 ln L + 2k + 2k(k + 1)/(N − k − 1) with N = 400; for k = 3 the correction term
        // is 24/396 ≈ 0.0606.
        EXPECT_NEAR(row.aicc, -2 * row.logLikelihood + 2 * k + 2 * k * (k + 1) / (400 - k - 1), 1e-9 * std::abs(row.aicc));
    }
    for (const Distribution d : {Distribution::Lognormal3, Distribution::Weibull3, Distribution::Gamma3, Distribution::Loglogistic3}) {
        const FitRow& three = rowFor(r, d);
        // withoutThreshold gives the two-parameter family nested in each threshold family, so
        // twice the log-likelihood gain is compared against a chi-squared of one degree of
        // freedom.
        const FitRow& two = rowFor(r, withoutThreshold(d));
        if (!three.fit) continue;
        ASSERT_TRUE(three.lrtP) << distributionKey(d);
        const double statistic = 2 * (three.logLikelihood - two.logLikelihood);
        // A gain of zero or less, the threshold fit no better than the plain one, must give p = 1
        // rather than a chi-squared tail of a non-positive statistic.
        const double expected = statistic > 0 ? bm::cdf(bm::complement(bm::chi_squared(1), statistic)) : 1.0;
        EXPECT_NEAR(*three.lrtP, expected, 1e-12) << distributionKey(d);
    }
    // The threshold 10 is far from 0: the log-normal with threshold beats the plain one.
    EXPECT_LT(*rowFor(r, Distribution::Lognormal3).lrtP, 1e-6);
}

TEST(IdentificationStudy, RecoversTheFamilyASampleWasDrawnFrom) {
    using Q = std::function<double(double)>;
    using D = Distribution;
    // The smallest extreme value is drawn by negating a largest extreme value of location −10 at 1
    // − u, giving location 10 and scale 2; an exponential counts as recovered when the
    // three-parameter Weibull or gamma ranks first, since each contains it.
    const struct {
        D family;
        Q quantile;
        std::set<D> accepted;  // the family, or a three-parameter family that contains it
    } cases[] = {
        {D::Normal, [](double u) { return bm::quantile(bm::normal_distribution<>(10, 3), u); }, {D::Normal, D::BoxCox}},
        {D::Lognormal, [](double u) { return bm::quantile(bm::lognormal_distribution<>(1, 0.6), u); },
         {D::Lognormal, D::Lognormal3, D::BoxCox}},
        {D::Exponential, [](double u) { return bm::quantile(bm::exponential_distribution<>(0.5), u); },
         {D::Exponential, D::Weibull3, D::Gamma3}},
        {D::Weibull, [](double u) { return bm::quantile(bm::weibull_distribution<>(1.5, 2), u); }, {D::Weibull, D::Weibull3}},
        {D::Gamma, [](double u) { return bm::quantile(bm::gamma_distribution<>(3, 1), u); }, {D::Gamma, D::Gamma3}},
        {D::SmallestExtremeValue, [](double u) { return -bm::quantile(bm::extreme_value_distribution<>(-10, 2), 1 - u); },
         {D::SmallestExtremeValue}},
        {D::LargestExtremeValue, [](double u) { return bm::quantile(bm::extreme_value_distribution<>(10, 2), u); },
         {D::LargestExtremeValue}},
        {D::Logistic, [](double u) { return bm::quantile(bm::logistic_distribution<>(10, 2), u); }, {D::Logistic}},
        {D::Loglogistic, [](double u) { return std::exp(bm::quantile(bm::logistic_distribution<>(1, 0.3), u)); },
         {D::Loglogistic, D::Loglogistic3}},
        {D::Lognormal3, [](double u) { return 5 + bm::quantile(bm::lognormal_distribution<>(1, 0.5), u); }, {D::Lognormal3}},
        {D::Weibull3, [](double u) { return 5 + bm::quantile(bm::weibull_distribution<>(2, 3), u); }, {D::Weibull3}},
        {D::Gamma3, [](double u) { return 5 + bm::quantile(bm::gamma_distribution<>(2, 1.5), u); }, {D::Gamma3}},
        {D::Loglogistic3, [](double u) { return 5 + std::exp(bm::quantile(bm::logistic_distribution<>(1, 0.3), u)); },
         {D::Loglogistic3}},
    };
    for (const auto& c : cases) {
        int first = 0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            // Twenty seeds of 500 values each; a case passes when a family from its accepted set
            // ranks first in at least 14 of the 20 samples.
            const IdentificationResult r = identify(drawn(c.quantile, 500, seed));
            if (c.accepted.count(r.rows.front().distribution)) ++first;
        }
        EXPECT_GE(first, 14) << distributionKey(c.family);
        // The counts are printed for reading only; the outcome rests on the EXPECT above.
        std::printf("  %-14s ranked first (or a family containing it) in %d of 20\n",
                    std::string(distributionKey(c.family)).c_str(), first);
    }
}

}  // namespace
}  // namespace orva
