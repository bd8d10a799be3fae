// The capability study as a whole: the refusals of bad input, what a small
// sample still gets, the capability of a fitted distribution by the
// percentile method (against Boost.Math's log-normal), the column of the
// Johnson panel's fit, and the classes of the chart.
#include <gtest/gtest.h>

#include <boost/math/distributions/lognormal.hpp>
#include <cmath>
#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "capability/sort.h"
#include "capability/study.h"
#include "core/descriptive.h"
#include "support/piston_rings.h"

namespace orva {
namespace {

CapabilityInput inputOf(std::vector<double> values, CapabilityLimits limits, double confidence = 95) {
    CapabilityInput in;
    in.values = std::move(values);
    in.limits = limits;
    in.confidencePercent = confidence;
    return in;
}

std::vector<double> ramp(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(10 + 0.01 * ((i * 37) % n));
    return v;
}

TEST(CapabilityStudy, BadInputIsRefusedWithOneSentence) {
    const std::optional<double> none;
    const struct {
        CapabilityInput in;
        CapabilityRefusal refusal;
    } cases[] = {
        {inputOf({}, {9.0, 11.0, none}), CapabilityRefusal::NoData},
        {inputOf(ramp(20), {none, none, none}), CapabilityRefusal::NoLimits},
        {inputOf(ramp(20), {11.0, 11.0, none}), CapabilityRefusal::LimitsOrder},
        {inputOf(ramp(20), {12.0, 9.0, none}), CapabilityRefusal::LimitsOrder},
        {inputOf(ramp(20), {9.0, 11.0, 11.5}), CapabilityRefusal::TargetOutside},
        {inputOf(ramp(20), {9.0, none, 9.0}), CapabilityRefusal::TargetOutside},
        {inputOf(ramp(20), {9.0, 11.0, none}, 100), CapabilityRefusal::ConfidenceRange},
        {inputOf(ramp(20), {9.0, 11.0, none}, 0), CapabilityRefusal::ConfidenceRange},
        // 1 − α/2 rounds to 1 in 64 bits: the upper quantiles are infinite.
        {inputOf(ramp(20), {9.0, 11.0, none}, 99.99999999999999), CapabilityRefusal::ConfidenceExtreme},
        {inputOf({10.0}, {9.0, 11.0, none}), CapabilityRefusal::TooFewValues},
        {inputOf({10.0, 10.0, 10.0}, {9.0, 11.0, none}), CapabilityRefusal::AllValuesEqual},
    };
    for (const auto& c : cases) EXPECT_EQ(checkCapabilityInput(c.in), c.refusal);
    EXPECT_EQ(checkCapabilityInput(inputOf(ramp(20), {9.0, none, none}, 99.9)), CapabilityRefusal::None);
    // The highest level whose quantiles exist still runs.
    EXPECT_EQ(checkCapabilityInput(inputOf(ramp(20), {9.0, none, none}, 99.9999999999999)), CapabilityRefusal::None);
}

// The piston rings with the limits 74.000 ± 0.05 (Montgomery 2009, §8.3), σ
// within by S̄/c4 of the 25 subgroups of 5; figures from R (the values as in
// tests/support/piston_rings.h):
//   g <- matrix(x, nrow=5); sw <- mean(apply(g, 2, sd))/c4(5); cp <- 0.1/(6*sw)
//   cp*sqrt(qchisq(c(0.025,0.975),100)/100); cpk <- min(mean(x)-73.95, 74.05-mean(x))/(3*sw)
//   cpk + c(-1,1)*qnorm(0.975)*sqrt(1/(9*125)+cpk^2/200)
TEST(CapabilityStudy, SigmaWithinFromSubgroupsWithItsDegreesOfFreedom) {
    CapabilityInput in = inputOf(test::pistonRings(), {73.95, 74.05, std::nullopt});
    in.grouping = {5, SigmaMethod::AverageStdDev, true};
    ASSERT_FALSE(capabilityGroupingProblem(in));
    const CapabilityStudy s = runCapabilityStudy(in);
    EXPECT_NEAR(s.sigmas.within, 0.00999960409592696, 1e-15);
    EXPECT_EQ(s.sigmas.withinEstimate.degreesOfFreedom, 100);
    EXPECT_NEAR(*s.indices.within.spread, 1.66673265329128, 1e-12);
    EXPECT_NEAR(s.indices.within.spreadInterval->lower, 1.43592599601004, 1e-12);
    EXPECT_NEAR(s.indices.within.spreadInterval->upper, 1.89715764409862, 1e-12);
    EXPECT_NEAR(*s.indices.within.centred, 1.62753110128574, 1e-12);
    EXPECT_NEAR(s.indices.within.centredInterval->lower, 1.39452463178769, 1e-12);
    EXPECT_NEAR(s.indices.within.centredInterval->upper, 1.86053757078379, 1e-12);
    // The expected parts per million within follow the chosen σ.
    EXPECT_EQ(s.expectedWithin.total, normalPpm(s.sigmas.mean, s.sigmas.within, in.limits).total);
    // Below 740 values only the median of the nonparametric column exists.
    EXPECT_EQ(*s.nonparametric.p50, 74.001);
    EXPECT_FALSE(s.nonparametric.p00135);

    // Two more values make an incomplete subgroup: left out of σ within, in
    // the mean and σ overall.
    CapabilityInput more = in;
    more.values.insert(more.values.end(), {74.2, 74.2});
    const CapabilityStudy m = runCapabilityStudy(more);
    EXPECT_EQ(m.sigmas.withinEstimate.subgroups.leftOut, 2);
    EXPECT_EQ(m.sigmas.within, s.sigmas.within);
    EXPECT_EQ(m.n, 127);
    EXPECT_GT(m.sigmas.overall, s.sigmas.overall);
}

TEST(CapabilityStudy, GroupingsThatDoNotFitAreRefusedTyped) {
    CapabilityInput in = inputOf(ramp(20), {9.0, 11.0, std::nullopt});
    EXPECT_FALSE(capabilityGroupingProblem(in));  // individual values by default
    in.grouping = {21, SigmaMethod::AverageRange, true};
    EXPECT_EQ(capabilityGroupingProblem(in)->reason, SubgroupRefusalReason::SizeAboveValues);
    in.grouping = {4, SigmaMethod::AverageMovingRange, true};
    EXPECT_EQ(capabilityGroupingProblem(in)->reason, SubgroupRefusalReason::MethodNeedsIndividuals);
    // Every subgroup flat: no σ within, though the values vary.
    in.values = {10, 10, 10.5, 10.5, 11, 11};
    in.grouping = {2, SigmaMethod::AverageRange, true};
    EXPECT_EQ(checkCapabilityInput(in), CapabilityRefusal::None);
    EXPECT_EQ(capabilityGroupingProblem(in)->reason, SubgroupRefusalReason::NoVariationWithin);
    // More than half the moving ranges 0 (a coarse gauge): the median is 0.
    in.values = {10, 10, 10, 10.1, 10.1, 10.1, 10};
    in.grouping = {1, SigmaMethod::MedianMovingRange, true};
    EXPECT_EQ(capabilityGroupingProblem(in)->reason, SubgroupRefusalReason::NoVariationWithin);
}

TEST(CapabilityStudy, FewValuesGetTheNormalFiguresWithoutTheTests) {
    const CapabilityStudy s = runCapabilityStudy(inputOf({10.1, 9.9, 10.3, 9.8, 10.0}, {9.0, 11.0, std::nullopt}));
    EXPECT_EQ(s.n, 5);
    EXPECT_TRUE(s.indices.overall.spread);
    EXPECT_FALSE(s.ad);
    EXPECT_FALSE(s.johnson);
    EXPECT_EQ(s.johnsonMissing, CapabilityStudy::JohnsonMissing::TooFewValues);
}

TEST(CapabilityStudy, PercentileMethodOfAFittedLogNormal) {
    // z = γ + η·ln(x − ε) with ε = 1, γ = −0.5, η = 2: x − 1 is log-normal
    // with μ = 0.25 and σ = 0.5.
    const JohnsonParams p{JohnsonFamily::SL, 1.0, 1.0, -0.5, 2.0};
    const boost::math::lognormal ln(0.25, 0.5);
    const double x00135 = 1 + boost::math::quantile(ln, 0.00135);
    const double x50 = 1 + boost::math::quantile(ln, 0.5);
    const double x99865 = 1 + boost::math::quantile(ln, 0.99865);
    const FittedCapability c = fittedCapability(p, {1.5, 6.0, std::nullopt});
    EXPECT_NEAR(c.x50, x50, 1e-12);
    EXPECT_NEAR(*c.pp, 4.5 / (x99865 - x00135), 1e-12);
    EXPECT_NEAR(*c.ppl, (x50 - 1.5) / (x50 - x00135), 1e-12);
    EXPECT_NEAR(*c.ppu, (6.0 - x50) / (x99865 - x50), 1e-12);
    EXPECT_EQ(*c.ppk, std::min(*c.ppl, *c.ppu));
    EXPECT_NEAR(*c.expected.below, boost::math::cdf(ln, 0.5) * 1e6, 1e-9);
    EXPECT_NEAR(*c.expected.above, boost::math::cdf(boost::math::complement(ln, 5.0)) * 1e6, 1e-9);

    // A lower limit below ε: nothing of the distribution lies below it.
    const FittedCapability upper = fittedCapability(p, {0.0, std::nullopt, std::nullopt});
    EXPECT_EQ(*upper.expected.below, 0.0);
    EXPECT_FALSE(upper.pp);
    EXPECT_EQ(*upper.ppk, *upper.ppl);
}

TEST(CapabilityStudy, ThePanelsFitGetsItsOwnColumn) {
    std::vector<double> values;
    for (int i = 0; i < 200; ++i) values.push_back(2 + std::exp(0.3 * std::sin(i * 0.7) + 0.2 * std::cos(i * 1.9)));
    CapabilityInput in = inputOf(values, {2.5, 4.0, std::nullopt});

    in.panelFit = JohnsonParams{JohnsonFamily::SL, 1.5, 1.0, 0.2, 3.0};
    CapabilityStudy s = runCapabilityStudy(in);
    ASSERT_TRUE(s.panel);
    EXPECT_TRUE(s.panel->ad);
    EXPECT_FALSE(s.panel->z);
    EXPECT_EQ(s.panel->capability.expected.total, fittedCapability(*in.panelFit, in.limits).expected.total);
    EXPECT_EQ(s.panelNote, CapabilityStudy::PanelNote::None);

    // An SB fit whose range stops short of the largest value: figures, no test.
    in.panelFit = JohnsonParams{JohnsonFamily::SB, 2.0, 1.5, 0.0, 1.0};
    s = runCapabilityStudy(in);
    ASSERT_TRUE(s.panel);
    EXPECT_FALSE(s.panel->ad);
    EXPECT_EQ(s.panelNote, CapabilityStudy::PanelNote::ValuesOutsideSupport);

    in.panelFit = JohnsonParams{JohnsonFamily::SU, 0.0, 1.0, 0.0, -1.0};
    s = runCapabilityStudy(in);
    EXPECT_FALSE(s.panel);
    EXPECT_EQ(s.panelNote, CapabilityStudy::PanelNote::NotADistribution);

    in.panelFit.reset();
    s = runCapabilityStudy(in);
    EXPECT_FALSE(s.panel);
    EXPECT_EQ(s.panelNote, CapabilityStudy::PanelNote::NotFitted);
}

TEST(CapabilityStudy, ClassesCoverEveryValueOnce) {
    const std::vector<double> values = ramp(150);
    const CapabilityStudy s = runCapabilityStudy(inputOf(values, {9.0, 12.0, std::nullopt}));
    EXPECT_EQ(static_cast<int>(s.classes.counts.size()), numClassiPerN(150));
    EXPECT_EQ(std::accumulate(s.classes.counts.begin(), s.classes.counts.end(), 0L), 150);
    EXPECT_DOUBLE_EQ(s.classes.low, 10.0);
    EXPECT_DOUBLE_EQ(s.classes.low + s.classes.width * static_cast<double>(s.classes.counts.size()), 11.49);
    EXPECT_EQ(s.classes.outside, 0);

    // With enough values the classes run from the 0.1% to the 99.9% sample
    // quantile (positions 2.5 and 1998.5 of 2000): a far value does not
    // stretch them, and the four values beyond them are counted apart.
    std::vector<double> far;
    for (int i = 1; i < 2000; ++i) far.push_back(i);
    far.push_back(1e6);
    const CapabilityStudy t = runCapabilityStudy(inputOf(far, {0.0, 3000.0, std::nullopt}));
    EXPECT_DOUBLE_EQ(t.classes.low, 2.5);
    EXPECT_DOUBLE_EQ(t.classes.low + t.classes.width * static_cast<double>(t.classes.counts.size()), 1998.5);
    EXPECT_EQ(t.classes.outside, 4);
    EXPECT_EQ(std::accumulate(t.classes.counts.begin(), t.classes.counts.end(), 0L) + t.classes.outside, 2000);
}

TEST(CapabilityStudy, KeepsItsValuesSortedOnceForItsCopies) {
    // Values in a scrambled order, with repeats.
    std::vector<double> values;
    for (int i = 0; i < 3001; ++i) values.push_back(25.4 + 1e-4 * static_cast<double>((i * 7919) % 1000));
    const CapabilityStudy s = runCapabilityStudy(inputOf(values, {25.3, 25.6, std::nullopt}));
    std::vector<double> expected = values;
    std::sort(expected.begin(), expected.end());
    ASSERT_NE(s.sorted, nullptr);
    EXPECT_EQ(*s.sorted, expected);
    // A copy of the study (the sixpack keeps one) shares them.
    const CapabilityStudy copy = s;
    EXPECT_EQ(copy.sorted.get(), s.sorted.get());
}

TEST(SortValues, OrdersAsAComparisonSortDoes) {
    std::mt19937_64 g(4);
    std::vector<double> mixed;
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::ldexp(static_cast<double>(g() % 1000003), static_cast<int>(g() % 200) - 100);
        mixed.push_back(g() % 2 ? magnitude : -magnitude);
    }
    for (const double v : {0.0, -0.0, 1.0, 1.0, -1.0, std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()})
        mixed.push_back(v);
    std::vector<double> narrow;  // values that share their high bits: most passes are skipped
    for (int i = 0; i < 5000; ++i) narrow.push_back(25.4 + 1e-4 * static_cast<double>(g() % 1000));
    for (std::vector<double> v : {mixed, narrow, std::vector<double>{}, std::vector<double>{3.5}}) {
        std::vector<double> expected = v;
        std::sort(expected.begin(), expected.end());
        sortValues(v);
        EXPECT_EQ(v, expected);
    }
}

}  // namespace
}  // namespace orva
