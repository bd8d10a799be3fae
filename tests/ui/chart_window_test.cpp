// The chart window as people use it: it stays on screen while a chart is
// redrawn into it, it fits the size the user gives it, and it can show the
// scale of the values.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <cmath>

#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/reference_controls.h"
#include "support/temp_files.h"
#include "ui/chart_window.h"
#include "ui/value_scale.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using test::countPixels;
using test::isCurveBlue;
using test::isInk;

// Counts the Hide events of a widget.
class HideCounter : public QObject {
public:
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) ++hides;
        return false;
    }
};

// What a chart looks like in pixels: the columns of the bars' sides (a
// vertical run of dark or blue pixels at least `minRun` long) and the row of
// the base line (the row with the most of them).
struct ChartShape {
    std::vector<int> sides;
    int baseRow = -1;
};

ChartShape shapeOf(const QImage& img, int minRun) {
    auto drawn = [](const QColor& c) { return isInk(c) || isCurveBlue(c); };
    ChartShape s;
    for (int x = 0; x < img.width(); ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < img.height(); ++y) {
            run = drawn(img.pixelColor(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        // A side one pixel wide: its neighbour to the left is not one.
        if (longest >= minRun && (s.sides.empty() || s.sides.back() != x - 1)) s.sides.push_back(x);
    }
    int widest = 0;
    for (int y = 0; y < img.height(); ++y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += drawn(img.pixelColor(x, y));
        if (n > widest) widest = n, s.baseRow = y;
    }
    return s;
}

// Dark pixels of an image inside a rectangle.
int inkIn(const QImage& img, const QRect& r) { return countPixels(img.copy(r), isInk); }

// Pixels of a rectangle that differ between two images of one size.
int changedIn(const QImage& a, const QImage& b, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

class ChartWindowUse : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w->openFile(test::kExampleFile);
        press(menu::kAnalysis1);
        press(submenu::kChi2);
    }
    QAbstractButton* button(const std::string& name) { return qobject_cast<QAbstractButton*>(w->widgetOf(name)); }
    ChartWindow* histogram() {
        w->menuAction("Istogram+Normal Distr.")->trigger();
        return w->chartWindow();
    }
    QAction* chartAction(ChartWindow* chart, const QString& text) {
        for (QAction* a : chart->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
};

// The histogram brings a shown chart window to the front by hiding and
// showing it; the window is raised in place instead of leaving the screen.
TEST_F(ChartWindowUse, StartRedrawsIntoTheShownWindowWithoutTakingItOffTheScreen) {
    ChartWindow* chart = histogram();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->isVisible());
    HideCounter counter;
    chart->installEventFilter(&counter);
    const auto before = w->app().chartSurface().revision();

    button(chi2::kStart)->click();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(counter.hides, 0);
    EXPECT_NE(w->app().chartSurface().revision(), before);
    EXPECT_TRUE(forms().visible(windows::kChart));

    // With "Grafico" ticked, Start unticks it, which hides the window for good.
    button(chi2::kChart)->click();
    ASSERT_TRUE(chart->isVisible());
    button(chi2::kStart)->click();
    EXPECT_FALSE(chart->isVisible());
    EXPECT_FALSE(forms().visible(windows::kChart));
    EXPECT_EQ(counter.hides, 1);
    EXPECT_TRUE(messages.isEmpty());
}

// A fault's message is read with the windows as the event left them.
TEST_F(ChartWindowUse, AWindowHiddenByAFaultingEventIsHiddenBeforeItsMessage) {
    button(chi2::kStart)->click();
    button(chi2::kChart)->click();
    ChartWindow* chart = w->chartWindow();
    ASSERT_TRUE(chart && chart->isVisible());
    bool shownDuringMessage = true;
    w->setMessageSink([&](const QString&) { shownDuringMessage = chart->isVisible(); });
    // No classes: Start hides the chart window (unticking "Grafico"), then faults.
    w->runEvent(chi2::kClasses, [&] { forms().setText(chi2::kClasses, "0"); });
    button(chi2::kStart)->click();
    EXPECT_FALSE(shownDuringMessage);
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(ChartWindowUse, AResizedWindowReplaysTheRecordingScaledAndSavesItAsDrawn) {
    ChartWindow* chart = histogram();
    ASSERT_NE(chart, nullptr);
    const QSize drawn = chart->size();
    const std::vector<DrawCommand> recording = w->app().chartSurface().commands();
    const ChartShape small = shapeOf(chart->image(), 30);
    ASSERT_GE(small.sides.size(), 5u);

    // Larger, and wider than it is taller: the bars stay in proportion.
    chart->resize(drawn.width() * 3 / 2, drawn.height() * 5 / 4);
    const QImage big = chart->image();
    ASSERT_EQ(big.size(), chart->size());
    const ChartShape large = shapeOf(big, 30 * 5 / 4);
    ASSERT_EQ(large.sides.size(), small.sides.size());
    for (std::size_t i = 0; i < small.sides.size(); ++i)
        EXPECT_NEAR(large.sides[i], small.sides[i] * 1.5, 2.0) << "side " << i;
    EXPECT_NEAR(large.baseRow, small.baseRow * 1.25, 2.0);
    EXPECT_GT(countPixels(big, isCurveBlue), countPixels(chart->image().scaled(drawn), isCurveBlue) / 2);

    // Smaller: still the whole chart, not a corner of it.
    chart->resize(drawn / 2);
    const ChartShape half = shapeOf(chart->image(), 15);
    ASSERT_EQ(half.sides.size(), small.sides.size());
    EXPECT_NEAR(half.sides.back(), small.sides.back() / 2.0, 2.0);

    // The recording stays as it was drawn, and so does a saved picture.
    EXPECT_EQ(w->app().chartSurface().commands().size(), recording.size());
    EXPECT_EQ(chart->recordedSize(), drawn);
    test::TempDir dir;
    const QString png = QString::fromStdString((dir.path() / "grafico.png").string());
    ASSERT_TRUE(chart->saveTo(png));
    EXPECT_EQ(QImage(png).size(), drawn);
    EXPECT_EQ(shapeOf(QImage(png), 30).sides, small.sides);

    // The next chart is drawn for the new size and shown unscaled.
    w->menuAction("Istogram+Normal Distr.")->trigger();  // hidden, drawn again
    w->menuAction("Istogram+Normal Distr.")->trigger();  // shown, drawn again
    EXPECT_EQ(chart->recordedSize(), drawn / 2);
    EXPECT_LT(w->app().chartSurface().AltezzaGrafici(), ChartSurface::kAreaHeight);
    EXPECT_NEAR(shapeOf(chart->image(), 15).baseRow,
                w->scale().pxY(w->app().chartSurface().AltezzaGrafici() - 1000), 1.0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ChartWindowUse, TheScaleOfTheValuesIsDrawnOverTheRecordingOnRequest) {
    ChartWindow* chart = histogram();
    ASSERT_NE(chart, nullptr);
    QAction* toggle = chartAction(chart, QStringLiteral("Mostra la scala dei valori"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(chartAction(chart, QStringLiteral("Salva grafico…")), nullptr);
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_FALSE(chart->valueScaleShown());

    const QImage plain = chart->image();
    const int base = shapeOf(plain, 30).baseRow;
    const auto revision = w->app().chartSurface().revision();
    const std::size_t commands = w->app().chartSurface().commands().size();
    // Under the base line, away from the markers' ends, and the top right corner.
    const QRect underBase(0, base + 3, plain.width(), std::min(14, plain.height() - base - 3));
    const QRect corner(plain.width() * 3 / 4, 0, plain.width() / 4, 20);

    toggle->trigger();
    EXPECT_TRUE(chart->valueScaleShown());
    const QImage scaled = chart->image();
    EXPECT_GT(inkIn(scaled, underBase), inkIn(plain, underBase) + 100);  // the values' texts
    EXPECT_GT(changedIn(scaled, plain, corner), 40);                     // the file's name
    EXPECT_EQ(w->app().chartSurface().revision(), revision);  // nothing drawn into the recording
    EXPECT_EQ(w->app().chartSurface().commands().size(), commands);

    test::TempDir dir;
    const QString png = QString::fromStdString((dir.path() / "scala.png").string());
    ASSERT_TRUE(chart->saveTo(png));
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), scaled);

    toggle->trigger();
    EXPECT_EQ(chart->image(), plain);
}

TEST(ValueScaleTicks, AreRoundedValuesInsideTheRange) {
    const struct {
        double lo, hi;
        int maxTicks;
        std::vector<double> ticks;
    } cases[] = {
        {24.963, 25.038, 8, {24.97, 24.98, 24.99, 25.0, 25.01, 25.02, 25.03}},
        {0, 100, 5, {0, 20, 40, 60, 80, 100}},
        {-3.2, 3.2, 7, {-3, -2, -1, 0, 1, 2, 3}},
        {-3.2, 3.2, 6, {-2, 0, 2}},
        {1000.01, 1000.02, 2, {1000.01, 1000.015, 1000.02}},
        {1, 1, 5, {}},                 // an empty range
        {2, 1, 5, {}},                 // a reversed one
        {0, INFINITY, 5, {}},          // an endless one
    };
    for (const auto& c : cases) {
        const std::vector<double> got = scaleTicks(c.lo, c.hi, c.maxTicks);
        ASSERT_EQ(got.size(), c.ticks.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.ticks[i], 1e-9) << c.lo << ".." << c.hi;
    }
}

TEST(ValueScaleTicks, TextsHaveTheDecimalsOfTheirStep) {
    const struct {
        double value, step;
        const char* text;
    } cases[] = {{25.005, 0.005, "25.005"}, {25.0, 0.005, "25.000"}, {-3, 1, "-3"},       {1e-17, 0.01, "0.00"},
                 {-1e-17, 0.01, "0.00"},    {2500, 500, "2500"},      {0.2, 0.2, "0.2"}, {1000.015, 0.005, "1000.015"}};
    for (const auto& c : cases) EXPECT_EQ(tickText(c.value, c.step).toStdString(), c.text) << c.value;
}

}  // namespace
}  // namespace orva::ui
