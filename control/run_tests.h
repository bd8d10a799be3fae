// Nelson's eight tests for special causes on a Shewhart chart, in Nelson's
// numbering (Nelson, L.S. (1984), "The Shewhart control chart — tests for
// special causes", Journal of Quality Technology 16(4), 237–239; the zones
// A, B, C are the bands beyond 2σ, between 1σ and 2σ, and within 1σ of the
// centre line, σ that of a plotted point):
//   1  one point beyond 3σ (beyond a control limit)
//   2  nine points in a row on one side of the centre line
//   3  six points in a row steadily rising or steadily falling
//   4  fourteen points in a row alternating up and down
//   5  two of three points in a row beyond 2σ on one side
//   6  four of five points in a row beyond 1σ on one side
//   7  fifteen points in a row within 1σ, on either side
//   8  eight points in a row beyond 1σ, on either side
// A test fails at the last point of its pattern, and that point belongs to
// the pattern (for 5 and 6 it is itself beyond 2σ or 1σ on the pattern's
// side); every further point that ends the pattern again fails too (a run of
// ten on one side fails test 2 at its ninth and tenth points). "Beyond" is
// strict, so is "within"; a point on the centre line is on neither side and
// breaks tests 2; equal neighbours break tests 3 and 4.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace orva {

constexpr int kRunTestCount = 8;

// Which tests are on, by Nelson's number.
class RunTests {
public:
    RunTests() = default;
    // The default set: 1, 2, 5 and 6.
    static RunTests standard();
    static RunTests none() { return {}; }
    static RunTests all();

    bool on(int test) const { return test >= 1 && test <= kRunTestCount && on_[static_cast<std::size_t>(test - 1)]; }
    RunTests& set(int test, bool on = true);

private:
    std::array<bool, kRunTestCount> on_{};
};

// The centre line of a chart and σ of one plotted point about it; the
// control limits are where a point fails test 1 (below lcl or above ucl).
struct ChartLines {
    double centre = 0;
    double sigma = 0;
    double lcl = 0;
    double ucl = 0;
};

struct PointFailure {
    long point = 0;  // numbered from 1 in file order
    int test = 0;
};

// The failures of the points, in the order of their points and, at one
// point, of their tests. A point that is not a number (a moving range that
// does not exist) fails no test and breaks every run across it.
std::vector<PointFailure> runTests(std::span<const double> points, const ChartLines& lines, RunTests tests);

}  // namespace orva
