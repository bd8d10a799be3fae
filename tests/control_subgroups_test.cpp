// Subgroups of consecutive values and σ within them: every method on a small
// example worked by hand (and in R), sizes that do not divide N or leave a
// single subgroup, and the groupings that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "control/constants.h"
#include "control/subgroups.h"
#include "core/fault.h"

namespace orva {
namespace {

// Three subgroups of 3 and one value left out:
//   {1, 2, 4}: range 3, s² = 7/3;  {2, 2, 5}: range 3, s² = 3;  {3, 6, 3}: range 3, s² = 3.
// As individual values, moving ranges 1 2 2 0 3 2 3 3 4 (mean 20/9, median 2)
// and squared successive differences summing to 56. The figures with R:
//   x <- c(1,2,4,2,2,5,3,6,3,7); s <- c(sd(x[1:3]), sd(x[4:6]), sd(x[7:9]))
//   c4 <- function(n) sqrt(2/(n-1))*gamma(n/2)/gamma((n-1)/2)
//   mean(s); mean(s)/c4(3); sqrt(mean(s^2)); sqrt(mean(s^2))/c4(7)
//     # 1.66387561559657 1.87748258127739 1.66666666666667 1.73725337565483
//   mr <- abs(diff(x)); mean(mr)/(2/sqrt(pi)); median(mr)/(sqrt(2)*qnorm(0.75))
//     # 1.9693931676728 2.09671616501506
//   sqrt(mean(diff(x)^2)/2)   # 1.76383420737639
const std::vector<double> kValues = {1, 2, 4, 2, 2, 5, 3, 6, 3, 7};

struct MethodCase {
    const char* what;
    Subgrouping grouping;
    std::vector<double> values;
    double statistic, sigma, df;
    long count, leftOut;
};

TEST(WithinSigma, EveryMethodOnAnExampleWorkedByHand) {
    const double rootPi = std::sqrt(std::numbers::pi);
    const std::vector<MethodCase> cases = {
        // R̄ = 3 and d2(3) = 3/√π: σ = √π.
        {"R̄/d2", {3, SigmaMethod::AverageRange, true}, kValues, 3, rootPi, 8, 3, 1},
        {"S̄/c4", {3, SigmaMethod::AverageStdDev, true}, kValues, 1.66387561559657, 1.87748258127739, 6, 3, 1},
        {"S̄", {3, SigmaMethod::AverageStdDev, false}, kValues, 1.66387561559657, 1.66387561559657, 6, 3, 1},
        // s_p² = (14/3 + 6 + 6)/6 = 25/9.
        {"s_p/c4(7)", {3, SigmaMethod::PooledStdDev, true}, kValues, 5.0 / 3, 1.73725337565483, 6, 3, 1},
        {"s_p", {3, SigmaMethod::PooledStdDev, false}, kValues, 5.0 / 3, 5.0 / 3, 6, 3, 1},
        {"MR̄/d2(2)", {1, SigmaMethod::AverageMovingRange, true}, kValues, 20.0 / 9, 1.9693931676728, 9, 10, 0},
        {"median MR", {1, SigmaMethod::MedianMovingRange, true}, kValues, 2, 2.09671616501506, 9, 10, 0},
        // An even number of moving ranges (1 2 3 4): the middle two averaged.
        {"median MR, even count", {1, SigmaMethod::MedianMovingRange, true}, {0, 1, 3, 6, 10}, 2.5,
         2.5 / (std::numbers::sqrt2 * 0.674489750196082), 4, 5, 0},
        {"√(MSSD/2)", {1, SigmaMethod::SuccessiveDifferences, true}, kValues, std::sqrt(56.0 / 9), 1.76383420737639,
         9, 10, 0},
        // A subgroup larger than N/2: one subgroup of 6, four values left out;
        // its range is 4 and N − 1 = 5.
        {"one subgroup", {6, SigmaMethod::AverageRange, true}, kValues, 4, 4 / d2(6), 5, 1, 4},
        // Pooled over one subgroup of all the values: their sd, from R: sd(x).
        {"all in one subgroup", {10, SigmaMethod::PooledStdDev, false}, kValues, 1.95789002074512, 1.95789002074512, 9,
         1, 0},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WithinSigma w = estimateWithinSigma(c.values, c.grouping);
        EXPECT_NEAR(w.statistic, c.statistic, 1e-13);
        EXPECT_NEAR(w.sigma, c.sigma, 1e-12);
        EXPECT_EQ(w.degreesOfFreedom, c.df);
        EXPECT_EQ(w.subgroups.count, c.count);
        EXPECT_EQ(w.subgroups.leftOut, c.leftOut);
        EXPECT_EQ(w.subgroups.used() + w.subgroups.leftOut, static_cast<long>(c.values.size()));
    }
}

TEST(WithinSigma, SubgroupStatisticsInFileOrderWithoutTheIncompleteOne) {
    EXPECT_EQ(subgroupMeans(kValues, 3), (std::vector<double>{7.0 / 3, 3, 4}));
    EXPECT_EQ(subgroupRanges(kValues, 4), (std::vector<double>{3, 4}));  // {1,2,4,2} {2,5,3,6}; 3 and 7 left out
    EXPECT_EQ(movingRanges(std::vector<double>{5, 2, 2.5}), (std::vector<double>{3, 0.5}));
    const Subgroups s = subgroupsOf(100001, 5);
    EXPECT_EQ(s.count, 20000);
    EXPECT_EQ(s.leftOut, 1);
}

TEST(WithinSigma, DefaultMethodsForTheSubgroupSize) {
    EXPECT_EQ(defaultSigmaMethod(1), SigmaMethod::AverageMovingRange);
    EXPECT_EQ(defaultSigmaMethod(2), SigmaMethod::AverageRange);
    EXPECT_EQ(defaultSigmaMethod(8), SigmaMethod::AverageRange);
    EXPECT_EQ(defaultSigmaMethod(9), SigmaMethod::AverageStdDev);
}

struct RefusalCase {
    long values;
    Subgrouping grouping;
    std::optional<SubgroupRefusalReason> reason;
};

TEST(WithinSigma, GroupingsThatDoNotFitTheValuesAreRefused) {
    using R = SubgroupRefusalReason;
    using M = SigmaMethod;
    const std::vector<RefusalCase> cases = {
        {0, {1, M::AverageMovingRange}, R::NoValues},
        {10, {0, M::AverageRange}, R::SizeBelowOne},
        {10, {-3, M::AverageRange}, R::SizeBelowOne},
        {10, {11, M::AverageRange}, R::SizeAboveValues},
        {10, {10, M::AverageRange}, std::nullopt},
        {10, {1, M::AverageRange}, R::MethodNeedsSubgroups},
        {10, {1, M::AverageStdDev}, R::MethodNeedsSubgroups},
        {10, {1, M::PooledStdDev}, R::MethodNeedsSubgroups},
        {10, {5, M::AverageMovingRange}, R::MethodNeedsIndividuals},
        {10, {2, M::MedianMovingRange}, R::MethodNeedsIndividuals},
        {10, {3, M::SuccessiveDifferences}, R::MethodNeedsIndividuals},
        {1, {1, M::AverageMovingRange}, R::TooFewValues},
        {2, {1, M::SuccessiveDifferences}, std::nullopt},
        {2, {2, M::AverageStdDev}, std::nullopt},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.values) + " values in subgroups of " + std::to_string(c.grouping.size));
        const std::optional<SubgroupRefusal> r = subgroupProblem(c.values, c.grouping);
        ASSERT_EQ(r.has_value(), c.reason.has_value());
        if (!r) continue;
        EXPECT_EQ(r->reason, *c.reason);
        EXPECT_EQ(r->size, c.grouping.size);
        EXPECT_EQ(r->values, c.values);
        EXPECT_EQ(r->method, c.grouping.method);
    }
    // Estimating with a grouping that does not fit is a fault, not a figure.
    EXPECT_THROW(estimateWithinSigma(kValues, {11, SigmaMethod::AverageRange, true}), Fault);
}

}  // namespace
}  // namespace orva
