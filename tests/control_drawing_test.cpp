// The control charts and the sixpack as drawn: on 100000 values no more than
// the pixel columns can show, every extreme still on the chart and every
// failing point marked; on a few values every point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "capability/study.h"
#include "charts/capability_sixpack.h"
#include "charts/chart_text.h"
#include "charts/control_chart.h"

namespace orva {
namespace {

ControlChart chartOf(std::vector<double> values, Subgrouping g, RunTests tests = RunTests::standard()) {
    ControlChartInput in;
    in.values = std::move(values);
    in.grouping = g;
    in.tests = tests;
    return std::get<ControlChart>(runControlChart(in));
}

std::vector<double> noisy(int n) {
    std::mt19937_64 g(5);
    std::normal_distribution<double> d(25.4, 0.01);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v) x = d(g);
    v[70001] = 25.6;  // one far spike, the highest point
    v[3] = 25.2;      // and the lowest
    return v;
}

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The y of the highest and lowest ends of the lines in a colour within the
// band of y from `top` to `bottom`, and how many such lines there are.
struct Strokes {
    std::size_t lines = 0;
    float highest = INFINITY, lowest = -INFINITY;
};
Strokes strokes(const ChartSurface& chart, Rgb colour, float top, float bottom) {
    Strokes s;
    for (const DrawCommand& c : chart.commands()) {
        if (c.op != DrawOp::Line || !same(c.color, colour) || c.y1 < top || c.y1 > bottom) continue;
        ++s.lines;
        s.highest = std::min({s.highest, c.y1, c.y2});
        s.lowest = std::max({s.lowest, c.y1, c.y2});
    }
    return s;
}

TEST(ControlDrawing, ManyPointsAtMostTwoLinesAPixelColumnWithEveryExtremeAndFailure) {
    const ControlChart c = chartOf(noisy(100000), {1, SigmaMethod::AverageMovingRange, true});
    ASSERT_GT(c.failures.size(), 100u);
    ChartSurface chart;
    chart.setOuterSize(12000, 9000);
    drawControlCharts(c, chart);
    const float half = chart.AltezzaGrafici() / 2;
    const double columns = chart.LarghezzaGrafici() / kTwipsPerPixel;
    for (const auto& [top, bottom] : {std::pair(0.0f, half), std::pair(half, chart.AltezzaGrafici())}) {
        const Strokes s = strokes(chart, kControlPointColour, top, bottom);
        EXPECT_LE(static_cast<double>(s.lines), 2 * columns);
        EXPECT_GT(s.lines, 100u);
    }
    // The spike and the dip are the location chart's highest and lowest ends.
    const Strokes location = strokes(chart, kControlPointColour, 0, half);
    std::vector<float> failureMarks;
    for (const DrawCommand& d : chart.commands())
        if (d.op == DrawOp::Fill && same(d.color, kControlFailureColour)) failureMarks.push_back(d.y1);
    float markTop = INFINITY;
    for (float y : failureMarks) markTop = std::min(markTop, y);
    // The spike fails test 1: its marker's top is just above the highest stroke.
    EXPECT_NEAR(markTop + 30, location.highest, 1);
    // Every failing point has its marker, once per point and chart.
    std::set<std::pair<ChartKind, long>> points;
    for (const ChartFailure& f : c.failures) points.emplace(f.chart, f.point);
    EXPECT_EQ(failureMarks.size(), points.size());
}

TEST(ControlDrawing, FewPointsEachDrawnWithItsDot) {
    const std::vector<double> v = {1, 2, 4, 2, 2, 5, 3, 6, 3, 7};
    const ControlChart c = chartOf(v, {1, SigmaMethod::AverageMovingRange, true});
    ChartSurface chart;
    drawControlCharts(c, chart);
    const float half = chart.AltezzaGrafici() / 2;
    // Ten values: nine segments and ten dots; nine moving ranges: eight and nine.
    EXPECT_EQ(strokes(chart, kControlPointColour, 0, half).lines, 9u);
    EXPECT_EQ(strokes(chart, kControlPointColour, half, chart.AltezzaGrafici()).lines, 8u);
    const auto dots = std::count_if(chart.commands().begin(), chart.commands().end(), [](const DrawCommand& d) {
        return d.op == DrawOp::Fill && same(d.color, kControlPointColour);
    });
    EXPECT_EQ(dots, 19);
}

TEST(ControlDrawing, SixpackOfManyValuesStaysSmall) {
    CapabilityInput in;
    in.values = noisy(100000);
    in.limits = {25.37, 25.43, std::nullopt};
    in.grouping = {5, SigmaMethod::AverageRange, true};
    const CapabilityStudy s = runCapabilityStudy(in);
    const SixpackData d = sixpackData(in, s);
    // The values the probability plot draws are the study's, not sorted again.
    EXPECT_EQ(d.study.sorted.get(), s.sorted.get());
    EXPECT_EQ(d.lastValues.size(), 125u);
    EXPECT_EQ(d.lastValues.back(), in.values.back());
    ChartSurface chart;
    chart.setOuterSize(19000, 11000);
    drawCapabilitySixpack(d, chart);
    // A few thousand operations whatever N: six panels, each at most a few
    // strokes a pixel column.
    EXPECT_LT(chart.commands().size(), 12 * static_cast<std::size_t>(chart.LarghezzaGrafici() / kTwipsPerPixel));
}

}  // namespace
}  // namespace orva
