// Distribution-free tolerance limits against the binomial sum itself: the
// confidence of the ranks r is Pr{Binomial(N, P) ≤ N − 2r} two-sided and
// Pr{Binomial(N, P) ≤ N − r} one-sided, summed here term by term in long
// double; the rank chosen is the last that reaches C. The smallest sizes are
// Wilks's (1941) well-known ones.
#include <gtest/gtest.h>

#include <cmath>

#include "tolerance/nonparametric.h"

namespace orva {
namespace {

// Pr{Binomial(n, p) ≤ k}, each term from the log-gamma function in long double.
long double binomialAtMost(long n, long k, long double p) {
    long double sum = 0;
    for (long j = 0; j <= k; ++j) {
        const long double logTerm = std::lgamma(static_cast<long double>(n + 1)) -
                                    std::lgamma(static_cast<long double>(j + 1)) -
                                    std::lgamma(static_cast<long double>(n - j + 1)) + j * std::log(p) +
                                    (n - j) * std::log1p(-p);
        sum += std::exp(logTerm);
    }
    return sum;
}

long double binomialConfidence(long n, long r, double p, ToleranceSides sides) {
    return binomialAtMost(n, n - (sides == ToleranceSides::Two ? 2 * r : r), p);
}

TEST(NonparametricTolerance, RanksAndConfidenceAgreeWithTheBinomialSum) {
    const struct {
        long n;
        double coverage, confidence;
        ToleranceSides sides;
    } cases[] = {
        {150, 0.95, 0.95, ToleranceSides::Two}, {150, 0.95, 0.95, ToleranceSides::One},
        {100, 0.90, 0.95, ToleranceSides::Two}, {500, 0.99, 0.90, ToleranceSides::One},
        {1000, 0.95, 0.99, ToleranceSides::Two}, {60, 0.95, 0.95, ToleranceSides::One},
        {5000, 0.99, 0.95, ToleranceSides::Two}, {30, 0.50, 0.50, ToleranceSides::One},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "N " << c.n << ", P " << c.coverage << ", C " << c.confidence
                                        << (c.sides == ToleranceSides::Two ? ", two-sided" : ", one-sided"));
        const std::optional<NonparametricLimits> limits = nonparametricLimits(c.n, c.coverage, c.confidence, c.sides);
        ASSERT_TRUE(limits);
        const long r = limits->rank;
        const long double atR = binomialConfidence(c.n, r, c.coverage, c.sides);
        EXPECT_NEAR(limits->achievedConfidence, static_cast<double>(atR), 1e-12);
        EXPECT_GE(atR, c.confidence);
        const long maxRank = c.sides == ToleranceSides::Two ? c.n / 2 : c.n;
        if (r < maxRank) {
            EXPECT_LT(binomialConfidence(c.n, r + 1, c.coverage, c.sides), c.confidence);
        }
    }
}

TEST(NonparametricTolerance, TheExampleOf150ValuesTakesTheExtremesWithConfidence99Point6) {
    const std::optional<NonparametricLimits> limits = nonparametricLimits(150, 0.95, 0.95, ToleranceSides::Two);
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->rank, 1);
    EXPECT_NEAR(limits->achievedConfidence * 100, 99.6, 0.05);
}

TEST(NonparametricTolerance, TooFewValuesAreRefusedWithTheSizeNeeded) {
    // Wilks's sizes for the extremes: 1 − P^N ≥ C one-sided, and
    // 1 − P^N − N·P^(N−1)·(1 − P) ≥ C two-sided.
    const struct {
        double coverage, confidence;
        ToleranceSides sides;
        long needed;
    } cases[] = {
        {0.95, 0.95, ToleranceSides::One, 59}, {0.95, 0.95, ToleranceSides::Two, 93},
        {0.90, 0.95, ToleranceSides::One, 29}, {0.90, 0.95, ToleranceSides::Two, 46},
        {0.99, 0.95, ToleranceSides::One, 299}, {0.99, 0.95, ToleranceSides::Two, 473},
        {0.99, 0.99, ToleranceSides::Two, 662},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "P " << c.coverage << ", C " << c.confidence);
        EXPECT_EQ(nonparametricMinimumSize(c.coverage, c.confidence, c.sides), c.needed);
        EXPECT_FALSE(nonparametricLimits(c.needed - 1, c.coverage, c.confidence, c.sides));
        const std::optional<NonparametricLimits> at = nonparametricLimits(c.needed, c.coverage, c.confidence, c.sides);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->rank, 1);
        EXPECT_GE(binomialConfidence(c.needed, 1, c.coverage, c.sides), c.confidence);
        EXPECT_LT(binomialConfidence(c.needed - 1, 1, c.coverage, c.sides), c.confidence);
    }
    // Two-sided needs two values at least.
    EXPECT_FALSE(nonparametricLimits(1, 0.10, 0.10, ToleranceSides::Two));
}

}  // namespace
}  // namespace orva
