// Every analysis that resamples gives the same figures, bit for bit, on one
// and on two threads under the same seed: the capability intervals, the
// stability shares and cloud, and the tolerance limits by parametric
// bootstrap.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cstring>
#include <vector>

#include "bootstrap/capability_intervals.h"
#include "bootstrap/johnson_stability.h"
#include "support/drawn_values.h"
#include "tolerance/study.h"

namespace orva {
namespace {

std::vector<double> skewed(int n) {
    return test::drawnJohnson({JohnsonFamily::SU, 25.4, 0.01, -1.0, 1.5}, n, 19, 0);
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSame(const BootstrapIntervals& a, const BootstrapIntervals& b) {
    EXPECT_TRUE(same(a.estimate, b.estimate));
    EXPECT_EQ(a.used, b.used);
    ASSERT_EQ(a.percentile.has_value(), b.percentile.has_value());
    ASSERT_EQ(a.bca.has_value(), b.bca.has_value());
    if (a.percentile) {
        EXPECT_TRUE(same(a.percentile->lower, b.percentile->lower) && same(a.percentile->upper, b.percentile->upper));
    }
    if (a.bca) {
        EXPECT_TRUE(same(a.bca->lower, b.bca->lower) && same(a.bca->upper, b.bca->upper));
    }
}

TEST(BootstrapThreads, SameSeedSameFiguresOnOneAndTwoThreads) {
    const std::vector<double> values = skewed(300);
    BootstrapPlan one, two;
    one.resamples = two.resamples = 201;
    one.seed = two.seed = 4242;
    one.threads = 1;
    two.threads = 2;

    CapabilityBootstrapInput c{values, {25.37, 25.45, std::nullopt}, 95, one, nullptr};
    const CapabilityBootstrap c1 = bootstrapCapability(c, Progress::none());
    c.plan = two;
    const CapabilityBootstrap c2 = bootstrapCapability(c, Progress::none());
    ASSERT_TRUE(c1.johnson.intervals && c2.johnson.intervals);
    expectSame(*c1.johnson.intervals->ppk, *c2.johnson.intervals->ppk);
    expectSame(c1.johnson.intervals->ppmExpected, c2.johnson.intervals->ppmExpected);

    const StabilityOutcome s1 = johnsonStability({values, one}, Progress::none());
    const StabilityOutcome s2 = johnsonStability({values, two}, Progress::none());
    ASSERT_TRUE(s1.result && s2.result);
    EXPECT_EQ(s1.result->counts, s2.result->counts);
    ASSERT_EQ(s1.result->cloud.size(), s2.result->cloud.size());
    EXPECT_EQ(std::memcmp(s1.result->cloud.data(), s2.result->cloud.data(), s1.result->cloud.size() * sizeof(ShapePoint)), 0);

    ToleranceInput t;
    t.values = values;
    t.plan = one;
    const ToleranceResult t1 = runToleranceStudy(t, Progress::none());
    t.plan = two;
    const ToleranceResult t2 = runToleranceStudy(t, Progress::none());
    ASSERT_TRUE(t1.johnson && t2.johnson);
    EXPECT_TRUE(same(t1.johnson->lower, t2.johnson->lower));
    EXPECT_TRUE(same(t1.johnson->upper, t2.johnson->upper));
}

}  // namespace
}  // namespace orva
