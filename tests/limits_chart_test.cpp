// The chart of the confidence limits (LimDiConf, drawn by Check5 and
// HScroll2): the histogram, the three normal curves, the four labelled lines,
// and the sample's mean and standard deviation restored on every way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/limits_controls.h"
#include "app/reference_controls.h"
#include "support/limits_panel.h"

namespace orva {
namespace {

using test::LimitsPanel;
using test::normalSample;

constexpr Rgb kBlue{0, 0, 255};

class LimitsChart : public LimitsPanel {
protected:
    LimitsChart() {
        load(normalSample(60, 10, 2));
        f.setText(limits::kUsl, "14");
        EXPECT_TRUE(press(limits::kNormal)) << app.lastMessage();
    }
    const std::vector<DrawCommand>& drawing() const { return app.chartSurface().commands(); }
    bool chartShown() const { return f.exists(windows::kChart) && f.visible(windows::kChart); }
    bool tick(int value) {
        return app.event(OrvaApp::contextOf(limits::kChart), [&] { f.setValue(limits::kChart, value); });
    }
    bool scroll(int position) {
        return app.event(OrvaApp::contextOf(limits::kMargin), [&] { f.setValue(limits::kMargin, position); });
    }
    float xOf(double v) const { return f32(s.MargineX - (static_cast<double>(s.ValMin) - v) * s.ScalaX); }

    // The data value at the highest point of each blue curve, each curve
    // starting with its point on the base line.
    std::vector<float> curvePeaks() const {
        std::vector<float> peaks;
        float lowestY = 0;
        for (const DrawCommand& c : drawing()) {
            if (c.op == DrawOp::Point) {
                peaks.push_back(c.x1);
                lowestY = c.y1;
            } else if (c.op == DrawOp::Line && c.color == kBlue && c.y2 < lowestY) {
                peaks.back() = c.x2;
                lowestY = c.y2;
            }
        }
        return peaks;
    }
};

TEST_F(LimitsChart, TickingDrawsTheCurvesAndTheFourLabelledLines) {
    ASSERT_TRUE(scroll(6));
    const float mean = s.ValMedio, sd = s.DevStd;
    ASSERT_TRUE(tick(1)) << app.lastMessage();
    EXPECT_TRUE(chartShown());
    EXPECT_EQ(s.MargineClassi, 6);
    EXPECT_EQ(s.ValMedio, mean);
    EXPECT_EQ(s.DevStd, sd);

    // The sample's curve, then those of the fields Text9(2) and Text9(3), each
    // with the standard deviation of Text9(5): peaks at their means, within
    // one hundredth of a standard deviation.
    const std::vector<float> peaks = curvePeaks();
    ASSERT_EQ(peaks.size(), 3u);
    const double tolerance = 0.011 * number(limits::kSdMax) * s.ScalaX;
    EXPECT_NEAR(peaks[0], xOf(mean), 0.011 * sd * s.ScalaX);
    EXPECT_NEAR(peaks[1], xOf(number(limits::kMeanLower)), tolerance);
    EXPECT_NEAR(peaks[2], xOf(number(limits::kMeanUpper)), tolerance);

    // The four lines close the drawing, each followed by its label at its top.
    const float h = app.chartSurface().AltezzaGrafici();
    struct Line {
        float limit, top;
        const char* label;
    };
    const Line lines[] = {{s.LimConfInfBil, h - 3500, "Lim.Conf.Inf.Bil."},
                          {s.LimConfSupBil, h - 3500, "Lim.Conf.Sup.Bil."},
                          {s.LimConfInfUnil, h - 2500, "Lim.Conf.Inf.Unil."},
                          {s.LimConfSupUnil, h - 2500, "Lim.Conf.Sup.Unil."}};
    ASSERT_GE(drawing().size(), 8u);
    auto c = drawing().end() - 8;
    for (const Line& l : lines) {
        SCOPED_TRACE(l.label);
        EXPECT_EQ(c->op, DrawOp::Line);
        EXPECT_EQ(c->color, (Rgb{0, 0, 0}));
        EXPECT_EQ(c->x1, xOf(l.limit));
        EXPECT_EQ(c->x2, xOf(l.limit));
        EXPECT_EQ(c->y1, h - 500);
        EXPECT_EQ(c->y2, l.top);
        ++c;
        EXPECT_EQ(c->op, DrawOp::Text);
        EXPECT_EQ(c->text, l.label);
        EXPECT_EQ(c->x1, xOf(l.limit));
        EXPECT_EQ(c->y1, l.top);
        ++c;
    }
}

TEST_F(LimitsChart, UntickingHidesAndScrollingRedrawsEvenWhenHidden) {
    ASSERT_TRUE(tick(1));
    ASSERT_TRUE(tick(0));
    EXPECT_FALSE(chartShown());
    const unsigned long revision = app.chartSurface().revision();
    ASSERT_TRUE(tick(0));  // no change of value: no click
    EXPECT_EQ(app.chartSurface().revision(), revision);

    // The hidden chart is redrawn with the new margin; ticking shows it and
    // draws again.
    ASSERT_TRUE(scroll(9));
    EXPECT_FALSE(chartShown());
    EXPECT_EQ(s.MargineClassi, 9);
    EXPECT_GT(app.chartSurface().revision(), revision);
    EXPECT_EQ(curvePeaks().size(), 3u);
    ASSERT_TRUE(tick(1));
    EXPECT_TRUE(chartShown());
    EXPECT_EQ(curvePeaks().size(), 3u);
}

// A shifted curve that faults (a standard deviation emptied or typed as 0
// divides by zero in DistrNorm; a mean beyond the 32-bit range overflows)
// leaves the sample's mean and standard deviation exactly as they were, for
// every panel that shows them afterwards.
TEST_F(LimitsChart, AFaultingCurveLeavesTheSampleStatisticsAsTheyWere) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {limits::kSdMax, "", "Divisione per zero nel calcolo dei limiti di confidenza (DistrNorm)"},
        {limits::kSdMax, "0", "Divisione per zero nel calcolo dei limiti di confidenza (DistrNorm)"},
        {limits::kMeanUpper, "1e39", "Overflow nel calcolo dei limiti di confidenza (LimDiConf)"},
    };
    const float mean = s.ValMedio, sd = s.DevStd;
    const std::string shown = f.text(limits::kMean) + f.text(limits::kSd);
    int position = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = '" + c.text + "'");
        const std::string kept = field(c.field);
        set(c.field, c.text);
        EXPECT_FALSE(scroll(++position));  // a new position: the scroll bar's change
        EXPECT_EQ(app.lastMessage(), c.message);
        EXPECT_EQ(s.ValMedio, mean);
        EXPECT_EQ(s.DevStd, sd);
        set(c.field, kept);
    }
    app.Label2_Click(5);
    app.Label2_Click(5);
    EXPECT_EQ(f.text(limits::kMean) + f.text(limits::kSd), shown);
    // With the fields mended the chart draws again.
    EXPECT_TRUE(scroll(4)) << app.lastMessage();
    EXPECT_EQ(curvePeaks().size(), 3u);
}

}  // namespace
}  // namespace orva
