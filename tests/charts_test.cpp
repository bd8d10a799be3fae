// The histogram and the normal curve, checked on the recorded drawing of the
// chart surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "charts/histogram.h"
#include "core/numeric.h"
#include "normality/normal_density.h"

namespace orva {
namespace {

struct FakeWindow : ChartWindowHost {
    bool shown = false;
    std::vector<std::string> log;
    bool chartShown() const override { return shown; }
    void showChart() override {
        shown = true;
        log.push_back("show");
    }
    void hideChart() override {
        shown = false;
        log.push_back("hide");
    }
};

// A class table of 6 classes over 4..16 (width 2), for data with mean 10 and
// standard deviation 2: on the default chart window with margin 4 the value
// 0 falls on the left edge and 20 on the right edge.
class Charts : public ::testing::Test {
protected:
    Charts() {
        s.formLoad();
        s.NumClassi = 6;
        s.ValMin = 4;
        s.Ampiezza = 12;
        s.ValMedio = 10;
        s.DevStd = 2;
        s.MargineClassi = 4;
        setPercentages({5, 15, 30, 30, 15, 5});
        chart.host = &window;
    }
    void setPercentages(const std::vector<float>& p) {
        s.FreqPerc.redim(static_cast<int>(p.size()));
        for (std::size_t j = 0; j < p.size(); ++j) s.FreqPerc(static_cast<int>(j) + 1) = p[j];
    }
    std::vector<DrawCommand> ops(DrawOp op) const {
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : chart.commands())
            if (c.op == op) out.push_back(c);
        return out;
    }
    // The curve's points: the start point and the end of every blue line.
    std::vector<std::pair<float, float>> curve() const {
        std::vector<std::pair<float, float>> pts;
        for (const DrawCommand& c : chart.commands())
            if (c.op == DrawOp::Point || (c.op == DrawOp::Line && c.color == Rgb{0, 0, 255}))
                pts.emplace_back(c.x2, c.y2);
        return pts;
    }
    // The area between the drawn curve and the base line, by trapezoids.
    double curveArea() const {
        const auto pts = curve();
        const double base = chart.AltezzaGrafici() - 1000.0;
        double a = 0;
        for (std::size_t i = 1; i < pts.size(); ++i)
            a += (pts[i].first - pts[i - 1].first) * ((base - pts[i].second) + (base - pts[i - 1].second)) / 2;
        return a;
    }
    float xOf(double v) const { return f32(s.MargineX - (static_cast<double>(s.ValMin) - v) * s.ScalaX); }

    AnalysisState s;
    ChartSurface chart;
    FakeWindow window;
};

TEST_F(Charts, BarsFillTheWindowLessHalfTheMarginOnEachSide) {
    const struct {
        std::int16_t margin, classes;
        double freeEachSide;  // in class widths
    } cases[] = {{4, 6, 2.0}, {5, 6, 2.5}, {0, 6, 0.0}, {1, 3, 0.5}, {7, 1, 3.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "margin " << c.margin << ", classes " << c.classes);
        s.MargineClassi = c.margin;
        s.NumClassi = c.classes;
        setPercentages(std::vector<float>(static_cast<std::size_t>(c.classes), 100.0f / c.classes));
        Istogramma(s, chart);
        const double W = chart.LarghezzaGrafici(), base = chart.AltezzaGrafici() - 1000;
        const double w = W / (c.margin + c.classes);
        const auto bars = ops(DrawOp::Rect);
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(c.classes));
        EXPECT_NEAR(bars.front().x1, c.freeEachSide * w, 0.01);
        EXPECT_NEAR(W - bars.back().x2, c.freeEachSide * w, 0.01);
        for (std::size_t j = 0; j < bars.size(); ++j) {
            EXPECT_FLOAT_EQ(bars[j].y1, base);
            EXPECT_NEAR(bars[j].x2 - bars[j].x1, w, 0.01);
            if (j > 0) {
                EXPECT_FLOAT_EQ(bars[j].x1, bars[j - 1].x2);  // bars touch
            }
        }
        EXPECT_FLOAT_EQ(s.MargineX, f32(w * c.margin / 2));
        EXPECT_FLOAT_EQ(s.ScalaX, f32(w * c.classes / s.Ampiezza));
        // The data range spans exactly the bars.
        EXPECT_NEAR(xOf(s.ValMin + s.Ampiezza), bars.back().x2, 0.01);
    }
}

// ScalaX = w · NumClassi / Ampiezza in 32-bit arithmetic, the product
// rounded before the quotient: float operations give the figure.
TEST_F(Charts, TheScaleIsComputedInThirtyTwoBitsStepByStep) {
    const struct {
        std::int16_t margin, classes;
        float range;
    } cases[] = {{1, 6, 7}, {0, 9, 1.7f}, {0, 7, 0.013f}, {1, 10, 12}, {4, 6, 12}, {4, 17, 0.0042f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "margin " << c.margin << ", classes " << c.classes << ", range " << c.range);
        s.MargineClassi = c.margin;
        s.NumClassi = c.classes;
        s.Ampiezza = c.range;
        setPercentages(std::vector<float>(static_cast<std::size_t>(c.classes), 100.0f / c.classes));
        Istogramma(s, chart);
        const float w = chart.LarghezzaGrafici() / static_cast<float>(c.margin + c.classes);
        const float product = w * static_cast<float>(c.classes);
        EXPECT_EQ(s.ScalaX, product / c.range);
    }
    // The first case tells the two apart: rounded once from 64 bits, the
    // scale would be one unit in the last place smaller.
    const float w = chart.LarghezzaGrafici() / 7.0f;
    ASSERT_NE(f32(static_cast<double>(w) * 6 / 7), w * 6.0f / 7.0f);
}

TEST_F(Charts, BarHeightsAreShareOfTheHeightAboveTheBaseLine) {
    setPercentages({0, 100, 0, 0, 0, 0});
    chart.setOuterSize(8000, 6000);
    Istogramma(s, chart);
    const auto bars = ops(DrawOp::Rect);
    ASSERT_EQ(bars.size(), 6u);
    EXPECT_FLOAT_EQ(bars[0].y2, 5000);  // 0%: a rectangle of height 0 on the base line
    EXPECT_FLOAT_EQ(bars[1].y2, 0);     // 100% reaches the top
    EXPECT_FLOAT_EQ(s.AreaIstogramma, f32(8000.0 / 10 * 5000));

    // The base line spans the window at H - 1000.
    const DrawCommand& baseLine = chart.commands().front();
    EXPECT_EQ(baseLine.op, DrawOp::Line);
    EXPECT_FLOAT_EQ(baseLine.x1, 0);
    EXPECT_FLOAT_EQ(baseLine.x2, 8000);
    EXPECT_FLOAT_EQ(baseLine.y1, 5000);
}

TEST_F(Charts, MarkersCrossTheBaseLineWithTheirLettersAtTheTop) {
    s.LimInfSpec = 6;
    s.LimSupSpec = 15;
    Istogramma(s, chart);
    const double H = chart.AltezzaGrafici();
    const auto texts = ops(DrawOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    const struct {
        const char* text;
        double value, below, above;
    } markers[] = {{"L", 6, 500, 1500}, {"U", 15, 500, 1500}, {"Xm", 10, 800, 1200}};
    const auto& cmds = chart.commands();
    for (std::size_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(markers[m].text);
        // Each marker is a line followed by its letter.
        const DrawCommand& line = cmds[cmds.size() - 6 + 2 * m];
        const DrawCommand& text = cmds[cmds.size() - 5 + 2 * m];
        EXPECT_EQ(text.text, markers[m].text);
        EXPECT_FLOAT_EQ(line.x1, xOf(markers[m].value));
        EXPECT_FLOAT_EQ(line.x2, line.x1);
        EXPECT_FLOAT_EQ(line.y1, H - markers[m].below);
        EXPECT_FLOAT_EQ(line.y2, H - markers[m].above);
        EXPECT_FLOAT_EQ(text.x1, line.x2);
        EXPECT_FLOAT_EQ(text.y1, line.y2);
    }

    // Both limits at 0 stand on the value 0, "L" and "U" over each other,
    // outside the bars.
    s.LimInfSpec = s.LimSupSpec = 0;
    Istogramma(s, chart);
    const auto zero = ops(DrawOp::Text);
    EXPECT_FLOAT_EQ(zero[0].x1, xOf(0));
    EXPECT_FLOAT_EQ(zero[1].x1, xOf(0));
    EXPECT_FLOAT_EQ(zero[0].y1, zero[1].y1);
    EXPECT_LT(zero[0].x1, ops(DrawOp::Rect).front().x1);
}

TEST_F(Charts, AShownWindowComesToTheFrontAndAHiddenOneStaysHidden) {
    Istogramma(s, chart);
    EXPECT_TRUE(window.log.empty());
    window.shown = true;
    Istogramma(s, chart);
    EXPECT_EQ(window.log, (std::vector<std::string>{"hide", "show"}));
    EXPECT_TRUE(window.shown);
}

TEST_F(Charts, ResizingAndDrawingAgainRescalesTheChart) {
    Istogramma(s, chart);
    const auto small = ops(DrawOp::Rect);
    chart.setOuterSize(chart.LarghezzaGrafici() * 2, chart.AltezzaGrafici() * 2);
    Istogramma(s, chart);
    const auto large = ops(DrawOp::Rect);
    const double H = chart.AltezzaGrafici();
    for (std::size_t j = 0; j < small.size(); ++j) {
        EXPECT_FLOAT_EQ(large[j].x1, small[j].x1 * 2);
        EXPECT_FLOAT_EQ(large[j].y1, H - 1000);
    }
}

TEST_F(Charts, HistogramFaultsStopTheDrawingWhereTheyOccur) {
    const struct {
        const char* what;
        void (*setUp)(AnalysisState&);
        FaultKind kind;
        std::size_t drawnBefore;
    } cases[] = {
        {"all values equal", [](AnalysisState& st) { st.Ampiezza = 0; }, FaultKind::DivisionByZero, 1},
        {"no class widths", [](AnalysisState& st) { st.MargineClassi = 0, st.NumClassi = 0; },
         FaultKind::DivisionByZero, 1},
        {"16-bit sum", [](AnalysisState& st) { st.MargineClassi = 32767; }, FaultKind::Overflow, 1},
        {"class table too short", [](AnalysisState& st) { st.NumClassi = 7; }, FaultKind::IndexOutOfRange, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisState st = s;
        c.setUp(st);
        try {
            Istogramma(st, chart);
            ADD_FAILURE() << "no fault";
        } catch (const Fault& fault) {
            EXPECT_EQ(fault.kind(), c.kind);
            EXPECT_EQ(fault.routine(), "Istogramma");
        }
        EXPECT_EQ(chart.commands().size(), c.drawnBefore);
    }
}

TEST_F(Charts, NormalCurveRunsOverFiveDeviationsAndPeaksAtTheMeanMarker) {
    Istogramma(s, chart);
    const float xm = ops(DrawOp::Text).back().x1;  // "Xm"
    DistrNorm(s, chart);
    EXPECT_FLOAT_EQ(s.Passo, 0.02f);
    const auto pts = curve();
    ASSERT_GT(pts.size(), 1000u);
    ASSERT_LT(pts.size(), 1004u);
    const double base = chart.AltezzaGrafici() - 1000;
    // From the value 0 on the base line to the value 20 (within one step).
    EXPECT_FLOAT_EQ(pts.front().first, xOf(0));
    EXPECT_FLOAT_EQ(pts.front().second, base);
    EXPECT_NEAR(pts.back().first, xOf(20), s.Passo * s.ScalaX);
    EXPECT_FLOAT_EQ(xOf(0), 0);
    EXPECT_FLOAT_EQ(xOf(20), chart.LarghezzaGrafici());
    const auto top = std::min_element(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_NEAR(top->first, xm, s.Passo * s.ScalaX);
    // The walk stops at the first abscissa past the upper bound.
    EXPECT_GT(s.X, 20.0);
    EXPECT_LE(s.X, 20.0 + s.Passo);
    EXPECT_DOUBLE_EQ(s.Y, densitaNormale(s, s.X - s.Passo));
}

TEST_F(Charts, TheCurveEnclosesTheAreaOfTheBarsWhateverTheScale) {
    const struct {
        std::int16_t margin;
        float width, height;
        float mean, sd;
    } cases[] = {{4, 10245, 8475, 10, 2}, {10, 10245, 8475, 10, 2}, {4, 20000, 5000, 10, 2}, {4, 10245, 8475, 9, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "margin " << c.margin << ", " << c.width << "x" << c.height << ", "
                                        << c.mean << " ± " << c.sd);
        s.MargineClassi = c.margin;
        chart.setOuterSize(c.width, c.height);
        Istogramma(s, chart);
        s.ValMedio = c.mean;
        s.DevStd = c.sd;
        DistrNorm(s, chart);
        EXPECT_NEAR(curveArea() / s.AreaIstogramma, 1.0, 1e-4);
    }
}

TEST_F(Charts, CallingTheCurveTwiceDrawsTheSameCurveTwice) {
    Istogramma(s, chart);
    const std::size_t bars = chart.commands().size();
    DistrNorm(s, chart);
    const std::vector<DrawCommand> once(chart.commands().begin() + static_cast<long>(bars), chart.commands().end());
    DistrNorm(s, chart);
    const std::vector<DrawCommand> twice(chart.commands().begin() + static_cast<long>(bars + once.size()),
                                         chart.commands().end());
    ASSERT_EQ(once.size(), twice.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(once[i].x2, twice[i].x2);
        EXPECT_EQ(once[i].y2, twice[i].y2);
    }
}

TEST_F(Charts, CurveFaultsAreRaisedInsteadOfDrawingNonsenseOrHanging) {
    Istogramma(s, chart);
    const std::size_t drawn = chart.commands().size();
    const struct {
        const char* what;
        void (*setUp)(AnalysisState&);
        FaultKind kind;
        std::size_t added;  // what the curve drew before the fault
    } cases[] = {
        {"all values equal", [](AnalysisState& st) { st.DevStd = 0; }, FaultKind::DivisionByZero, 0},
        {"no histogram scale", [](AnalysisState& st) { st.ScalaX = 0; }, FaultKind::DivisionByZero, 1},
        // A hundredth of this deviation is 0 as a 32-bit float: the walk
        // would never move.
        {"step rounds to 0", [](AnalysisState& st) { st.DevStd = 1e-45f; }, FaultKind::InvalidOperation, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisState st = s;
        c.setUp(st);
        ChartSurface copy = chart;
        try {
            DistrNorm(st, copy);
            ADD_FAILURE() << "no fault";
        } catch (const Fault& fault) {
            EXPECT_EQ(fault.kind(), c.kind);
            EXPECT_EQ(fault.routine(), "DistrNorm");
        }
        EXPECT_EQ(copy.commands().size(), drawn + c.added);
    }
}

}  // namespace
}  // namespace orva
