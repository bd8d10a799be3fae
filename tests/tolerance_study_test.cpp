// The tolerance study: the normal and distribution-free limits of the
// example file, the parametric bootstrap under a normal fit against the exact
// one-sided normal limits it approaches, the one-sided reading of "lower" and
// "upper", and each method's refusal with the size it needs.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <fstream>
#include <vector>

#include "support/drawn_values.h"
#include "support/normal_fit.h"
#include "tolerance/normal_factor.h"
#include "tolerance/study.h"

namespace orva {
namespace {

std::vector<double> exampleValues() {
    std::ifstream in(std::string(ORVA_EXAMPLES_DIR) + "/diametro_albero.txt");
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    return v;
}

using test::drawnNormal;

TEST(ToleranceStudy, TheExampleFileAtNinetyFiveNinetyFive) {
    ToleranceInput in;
    in.values = exampleValues();
    ASSERT_EQ(in.values.size(), 150u);
    in.coveragePercent = 95;
    in.confidencePercent = 95;
    in.plan.resamples = 200;  // the bootstrap columns are not what this test checks
    ASSERT_FALSE(toleranceInputProblem(in));
    const ToleranceResult r = runToleranceStudy(in, Progress::none());

    ASSERT_TRUE(r.normal);
    EXPECT_NEAR(r.normal->k, 2.176, 0.0005);
    const MeanSd m = meanSd(in.values);
    EXPECT_DOUBLE_EQ(r.normal->lower, m.mean - r.normal->k * m.sd);
    EXPECT_DOUBLE_EQ(r.normal->upper, m.mean + r.normal->k * m.sd);

    ASSERT_TRUE(r.nonparametric);
    std::vector<double> sorted = in.values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(r.nonparametric->lowerRank, 1);
    EXPECT_EQ(r.nonparametric->upperRank, 150);
    EXPECT_EQ(r.nonparametric->lower, sorted.front());
    EXPECT_EQ(r.nonparametric->upper, sorted.back());
    EXPECT_NEAR(r.nonparametric->achievedConfidence * 100, 99.6, 0.05);

    ASSERT_TRUE(r.johnson);
    EXPECT_EQ(r.johnson->distribution, "johnson");
    EXPECT_LT(r.johnson->lower, m.mean);
    EXPECT_GT(r.johnson->upper, m.mean);
    EXPECT_FALSE(r.bestFit);
    EXPECT_FALSE(r.bestFitProblem);
}

TEST(ToleranceStudy, ParametricBootstrapUnderANormalFitApproachesTheExactOneSidedLimits) {
    // The refitted quantiles are μ̂* ∓ z_P·σ̂* of normal samples; the C- and
    // (1 − C)-percentiles of z_P·σ̂*/s ± (μ̂* − x̄)/s agree with the exact
    // noncentral-t factor k up to terms of order 1/N (the percentile bound
    // is first-order accurate: at N = 40 it is about 4% of k narrower). At
    // N = 1000 the difference is below 0.005·s, and the Monte Carlo error of
    // the percentile at B = 10000 about 0.001·s.
    const std::vector<double> values = drawnNormal(1000, 50, 4, 17, 1);
    const test::NormalFit fit = test::NormalFit::of(values);
    const MeanSd m = meanSd(values);
    BootstrapPlan plan;
    plan.resamples = 10000;
    for (const double p : {0.90, 0.99}) {
        SCOPED_TRACE(p);
        const std::optional<ParametricTolerance> b =
            parametricToleranceBounds(fit, 1000, p, 0.95, ToleranceSides::One, plan, Progress::none());
        ASSERT_TRUE(b);
        const double k = oneSidedToleranceFactor(1000, p, 0.95);
        EXPECT_NEAR(b->lower, m.mean - k * m.sd, 0.01 * m.sd);
        EXPECT_NEAR(b->upper, m.mean + k * m.sd, 0.01 * m.sd);
        EXPECT_EQ(b->used, 10000);
        EXPECT_EQ(b->failed, 0);
    }
}

TEST(ToleranceStudy, OneSidedBoundsLieInsideTheTwoSidedInterval) {
    ToleranceInput in;
    in.values = drawnNormal(80, 10, 1, 17, 2);
    in.plan.resamples = 400;
    in.bestFit = std::make_shared<test::NormalFit>(test::NormalFit::of(in.values));
    const ToleranceResult two = runToleranceStudy(in, Progress::none());
    in.sides = ToleranceSides::One;
    const ToleranceResult one = runToleranceStudy(in, Progress::none());
    for (const auto& [a, b] : {std::pair{one.normal->lower, two.normal->lower},
                               std::pair{one.johnson->lower, two.johnson->lower},
                               std::pair{one.bestFit->lower, two.bestFit->lower}})
        EXPECT_GT(a, b);
    for (const auto& [a, b] : {std::pair{one.normal->upper, two.normal->upper},
                               std::pair{one.johnson->upper, two.johnson->upper},
                               std::pair{one.bestFit->upper, two.bestFit->upper}})
        EXPECT_LT(a, b);
    EXPECT_EQ(one.bestFit->distribution, "normal");
    // 80 values hold 99% with 95% confidence neither one- nor two-sided.
    EXPECT_EQ(one.nonparametricProblem->valuesNeeded, 299);
    EXPECT_EQ(two.nonparametricProblem->valuesNeeded, 473);
}

TEST(ToleranceStudy, RefusalsOfInputAndMethods) {
    ToleranceInput in;
    EXPECT_EQ(toleranceInputProblem(in), ToleranceInputProblem::NoValues);
    in.values = {1, 1, 1};
    EXPECT_EQ(toleranceInputProblem(in), ToleranceInputProblem::NoSpread);
    in.values = {1, 2, 3, 4, 5};
    for (const double bad : {0.0, 100.0, 99.9999999999, -5.0, std::nan("")}) {
        in.coveragePercent = bad;
        EXPECT_EQ(toleranceInputProblem(in), ToleranceInputProblem::CoverageOutOfRange);
        in.coveragePercent = 90;
        in.confidencePercent = bad;
        EXPECT_EQ(toleranceInputProblem(in), ToleranceInputProblem::ConfidenceOutOfRange);
        in.confidencePercent = 95;
    }
    ASSERT_FALSE(toleranceInputProblem(in));
    // Five values: the normal limits exist, the others say what they need.
    const ToleranceResult r = runToleranceStudy(in, Progress::none());
    EXPECT_TRUE(r.normal);
    EXPECT_EQ(r.nonparametricProblem->reason, ToleranceMethodProblem::TooFewForOrderStatistics);
    EXPECT_EQ(r.nonparametricProblem->valuesNeeded, 46);
    EXPECT_EQ(r.johnsonProblem->reason, ToleranceMethodProblem::TooFewForJohnsonSearch);
    EXPECT_EQ(r.johnsonProblem->valuesNeeded, 8);
}

}  // namespace
}  // namespace orva
