// Nelson's eight tests, each on a constructed sequence that just makes its
// pattern and one that just misses it, on a chart of centre 0 and σ 1 (so a
// point's value is its distance from the centre line in σ).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/run_tests.h"

namespace orva {
namespace {

const ChartLines kLines{0, 1, -3, 3};

std::vector<double> repeat(std::vector<double> pattern, int times) {
    std::vector<double> v;
    for (int i = 0; i < times; ++i) v.insert(v.end(), pattern.begin(), pattern.end());
    return v;
}

std::vector<double> join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<long> failingPoints(const std::vector<double>& x, int test) {
    std::vector<long> points;
    for (const PointFailure& f : runTests(x, kLines, RunTests::none().set(test))) {
        EXPECT_EQ(f.test, test);
        points.push_back(f.point);
    }
    return points;
}

struct Case {
    int test;
    const char* what;
    std::vector<double> points;
    std::vector<long> failing;
};

TEST(RunTests, EachTestJustMakesAndJustMissesItsPattern) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {1, "beyond the upper limit", {0, 3.01, -0.5}, {2}},
        {1, "beyond the lower limit", {-3.01}, {1}},
        {1, "on a limit is inside", {3, -3}, {}},

        {2, "nine on one side", repeat({0.5}, 9), {9}},
        {2, "each further point of the run fails again", repeat({-0.2}, 10), {9, 10}},
        {2, "eight, then the other side", join(repeat({0.5}, 8), {-0.5}), {}},
        {2, "a point on the centre line breaks the run", join(join(repeat({0.5}, 4), {0}), repeat({0.5}, 5)), {}},

        {3, "six rising", {1, 1.1, 1.2, 1.3, 1.4, 1.5}, {6}},
        {3, "six falling", {0, -0.1, -0.2, -0.3, -0.4, -0.5}, {6}},
        {3, "five rising", {9, 1.1, 1.2, 1.3, 1.4, 1.5}, {}},
        {3, "an equal neighbour breaks the trend", {1, 1.1, 1.2, 1.2, 1.4, 1.5}, {}},

        {4, "fourteen alternating", repeat({0.1, -0.1}, 7), {14}},
        {4, "thirteen alternating", join(repeat({0.1, -0.1}, 6), {0.1}), {}},
        {4, "an equal neighbour breaks the alternation", join(repeat({0.1, -0.1}, 3), join({-0.1}, repeat({0.1, -0.1}, 4))), {}},

        {5, "two of three beyond 2σ", {2.1, 0, 2.1}, {3}},
        {5, "two in a row beyond 2σ below", {-2.1, -2.2}, {2}},
        {5, "two of four", {2.1, 0, 0, 2.1}, {}},
        {5, "on opposite sides", {2.1, 0, -2.1}, {}},
        {5, "exactly 2σ is not beyond", {2.1, 2.0}, {}},
        {5, "the marked point is in the pattern", {2.1, 2.1, 0}, {2}},

        {6, "four of five beyond 1σ", {1.1, 1.1, 0, 1.1, 1.1}, {5}},
        {6, "three of five", {1.1, 1.1, 0, 0, 1.1, 1.1}, {}},
        {6, "on opposite sides", {1.1, 1.1, 0, -1.1, 1.1}, {}},

        {7, "fifteen within 1σ on both sides", repeat({0.5, -0.5, 0.9}, 5), {15}},
        {7, "fourteen, then one exactly at 1σ", join(repeat({0.5, -0.5}, 7), {1.0}), {}},

        {8, "eight beyond 1σ on both sides", repeat({1.5, -1.5}, 4), {8}},
        {8, "seven, then one within", join(repeat({1.5, -1.5}, 3), {1.5, 0.5}), {}},
        {8, "exactly 1σ is not beyond", repeat({1.0, -1.0}, 4), {}},

        {1, "a missing point fails nothing", {nan, 3.5}, {2}},
        {2, "a missing point breaks the run", join(join(repeat({0.5}, 4), {nan}), repeat({0.5}, 5)), {}},
        {6, "a missing point breaks the window", {1.1, 1.1, nan, 1.1, 1.1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("test " + std::to_string(c.test) + ": " + c.what);
        EXPECT_EQ(failingPoints(c.points, c.test), c.failing);
    }
}

TEST(RunTests, SwitchesAndOrderOfTheFailures) {
    // Six rising points ending beyond 3σ: test 6 at point 5 (four beyond 1σ),
    // then at point 6 tests 1, 3, 5 and 6, in the tests' order.
    const std::vector<double> x = {0.5, 1.5, 1.6, 1.7, 2.5, 3.5};
    std::vector<PointFailure> all = runTests(x, kLines, RunTests::all());
    std::vector<std::pair<long, int>> got;
    for (const PointFailure& f : all) got.emplace_back(f.point, f.test);
    const std::vector<std::pair<long, int>> expected = {{5, 6}, {6, 1}, {6, 3}, {6, 5}, {6, 6}};
    EXPECT_EQ(got, expected);

    // The default set leaves out 3, 4, 7 and 8.
    const RunTests standard = RunTests::standard();
    for (int test = 1; test <= kRunTestCount; ++test)
        EXPECT_EQ(standard.on(test), test == 1 || test == 2 || test == 5 || test == 6) << test;
    got.clear();
    for (const PointFailure& f : runTests(x, kLines, standard)) got.emplace_back(f.point, f.test);
    const std::vector<std::pair<long, int>> withoutThree = {{5, 6}, {6, 1}, {6, 5}, {6, 6}};
    EXPECT_EQ(got, withoutThree);
    EXPECT_TRUE(runTests(x, kLines, RunTests::none()).empty());
}

}  // namespace
}  // namespace orva
