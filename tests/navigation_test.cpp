// The main window's navigation without a toolkit: the main menu, the analysis
// sub-menu with the fields it fills, the View menu, the chart window's life,
// and faults at the event boundary.
#include <gtest/gtest.h>

#include <sstream>

#include "app/orva_app.h"
#include "core/frequency.h"
#include "core/numeric.h"
#include "support/temp_files.h"

namespace orva {
namespace {

using test::TempDir;

struct RecordingHost : AppHost {
    std::vector<std::string> messages;
    int quits = 0;
    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool askDecimalComma(const std::string&) override { return false; }
    void quit() override { ++quits; }
};

// Everything a user can see of the controls, and the state fields the menus
// touch: two equal snapshots mean that nothing changed.
std::string snapshot(const OrvaApp& app) {
    std::ostringstream o;
    for (const Control& c : app.forms().all()) {
        o << c.name << '|' << c.caption << '|' << c.text << '|' << c.value << '|' << c.visible << '|' << c.exists
          << '|' << c.zOrder << '|';
        for (const std::string& line : c.lines) o << line << ';';
        o << '\n';
    }
    const AnalysisState& s = app.state();
    o << s.NumClassi << ' ' << s.LimInfSpec << ' ' << s.LimSupSpec << ' ' << s.MargineClassi << ' '
      << app.chartSurface().commands().size();
    return o.str();
}

class Navigation : public ::testing::Test {
protected:
    Navigation() { app.setHost(&host); }

    // Loads the values 1..n (n = 20 gives 6 classes).
    void open(int n = 20) { open(test::numbers(1, n)); }
    void open(const std::string& content) {
        app.Open_Click(dir.write("dati.txt", content));
        ASSERT_FALSE(app.fileName().empty()) << app.lastMessage();
    }
    // One user event at the event boundary, as the window runs it.
    bool run(const std::string& control, const std::function<void()>& handler) {
        return app.event(OrvaApp::contextOf(control), handler);
    }

    TempDir dir;
    RecordingHost host;
    OrvaApp app;
    Forms& f = app.forms();
    AnalysisState& s = app.state();
};

TEST_F(Navigation, AnalisiStatisticaIOpensTheSubMenuOnlyOnceAFileWasChosen) {
    const std::string before = snapshot(app);
    app.Label1_Click(3);
    EXPECT_EQ(snapshot(app), before);

    open();
    app.Label1_Click(3);
    EXPECT_TRUE(f.visible("Frame2"));
    app.Label1_Click(3);
    EXPECT_FALSE(f.visible("Frame2"));
}

TEST_F(Navigation, TheOtherMainMenuItemsChangeNothingAndExitEndsTheProgram) {
    open();
    app.Label1_Click(3);
    const std::string before = snapshot(app);
    // Label1(7), "5. Ottimizzazione parametri Distrib.", opens the
    // distribution identification (tests/identification_controller_test.cpp).
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12}) {
        app.Label1_Click(i);
        EXPECT_EQ(snapshot(app), before) << "Label1(" << i << ")";
    }
    EXPECT_EQ(host.quits, 0);
    f.click("Label1(13)");
    EXPECT_EQ(host.quits, 1);
}

TEST_F(Navigation, EachSubMenuLabelTogglesItsPanelAndFillsItBothTimes) {
    open();
    const struct {
        int index;
        const char* panel;
        const char* filled;  // a field the click writes
        const char* expected;
    } cases[] = {
        {0, "Frame3", "Text1(6)", "20"}, {1, "Frame4", nullptr, nullptr}, {2, "Frame5", nullptr, nullptr},
        {3, "Frame6", "Text4(0)", "20"}, {4, "Frame7", "Text5(0)", "20"}, {5, "Frame11", "Text9(6)", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        f.click(ctl("Label2", c.index));
        EXPECT_TRUE(f.visible(c.panel));
        if (c.filled) {
            EXPECT_EQ(f.text(c.filled), c.expected);
            f.setText(c.filled, "typed over");
        }
        f.click(ctl("Label2", c.index));
        EXPECT_FALSE(f.visible(c.panel));
        if (c.filled) {
            EXPECT_EQ(f.text(c.filled), c.expected);
        }
    }
}

TEST_F(Navigation, ChiSquarePanelIsFilledInOrderWithItsNestedHandlers) {
    open();  // 1..20: mean 10.5, 6 classes
    app.Label2_Click(0);
    f.setText("Text1(0)", "9");  // the user's number of classes
    EXPECT_EQ(s.NumClassi, 9);
    EXPECT_EQ(f.text("Text1(11)"), "7");
    f.setText("Text1(7)", "2.5");
    f.setText("Text1(8)", "18");
    EXPECT_EQ(s.LimInfSpec, 2.5f);
    EXPECT_EQ(s.LimSupSpec, 18.0f);
    for (const char* field : {"Text1(9)", "Text1(10)"}) f.setText(field, "old result");
    f.setLines("List2(0)", {"3"});
    f.setLines("List2(1)", {"15.0 %"});
    Frequenze(s);
    f.setValue("Check1", 1);  // "Grafico" ticked: the chart window is shown
    ASSERT_TRUE(f.visible("Form2"));

    app.Label2_Click(0);  // hides the panel and fills it again
    EXPECT_FALSE(f.visible("Frame3"));
    EXPECT_EQ(f.text("Text1(0)"), "9");  // NumClassi as it now stands
    EXPECT_EQ(f.text("Text1(1)"), plainText(s.ValMedio));
    EXPECT_EQ(f.text("Text1(1)"), "10.5");
    EXPECT_EQ(f.text("Text1(2)"), plainText(s.DevStd));
    EXPECT_EQ(f.text("Text1(3)"), "1");
    EXPECT_EQ(f.text("Text1(4)"), "20");
    EXPECT_EQ(f.text("Text1(5)"), "19");
    EXPECT_EQ(f.text("Text1(6)"), "20");
    for (int i = 7; i <= 10; ++i) EXPECT_EQ(f.text(ctl("Text1", i)), "") << i;
    // Emptying the limit fields ran their change handler.
    EXPECT_EQ(s.LimInfSpec, 0.0f);
    EXPECT_EQ(s.LimSupSpec, 0.0f);
    EXPECT_EQ(f.text("Text1(11)"), "7");
    // Unticking "Grafico" ran its click handler, which hid the chart window.
    EXPECT_EQ(f.value("Check1"), 0);
    EXPECT_FALSE(f.visible("Form2"));
    EXPECT_TRUE(f.lines("List2(0)").empty());
    EXPECT_TRUE(f.lines("List2(1)").empty());
}

TEST_F(Navigation, EmptyingTheClassFieldSetsZeroClassesAndMinusTwoDegrees) {
    open();
    app.Label2_Click(0);
    f.setText("Text1(0)", "");
    EXPECT_EQ(s.NumClassi, 0);
    EXPECT_EQ(f.text("Text1(11)"), "-2");
}

TEST_F(Navigation, SkewnessJohnsonAndLimitPanelsAreFilledFromTheState) {
    open();
    for (int i = 1; i <= 6; ++i) f.setText(ctl("Text4", i), "old");
    app.Label2_Click(3);
    EXPECT_EQ(f.text("Text4(0)"), "20");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.text(ctl("Text4", i)), "") << i;

    for (int i = 2; i <= 7; ++i) f.setText(ctl("Text5", i), "old");
    for (int i = 0; i <= 5; ++i) f.setText(ctl("Text6", i), "old");
    f.setVisible("Frame8", true);
    f.setVisible("Frame9", true);
    app.Label2_Click(4);
    EXPECT_EQ(f.text("Text5(0)"), "20");
    EXPECT_EQ(f.text("Text5(1)"), "6");
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(f.text(ctl("Text5", i)), "") << i;
    // β1 and β2 of the skewness analysis stay.
    EXPECT_EQ(f.text("Text5(6)"), "old");
    EXPECT_EQ(f.text("Text5(7)"), "old");
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(f.text(ctl("Text6", i)), "") << i;
    EXPECT_FALSE(f.visible("Frame8"));
    EXPECT_TRUE(f.visible("Frame9"));

    s.LimInfSpec = 2.5f;
    s.LimSupSpec = -0.75f;
    app.Label2_Click(5);
    EXPECT_EQ(f.text("Text9(1)"), "10.500");
    EXPECT_EQ(f.text("Text9(4)"), patternText(s.DevStd, 3));
    EXPECT_EQ(f.text("Text9(4)"), "5.916");  // √35
    EXPECT_EQ(f.text("Text9(6)"), "20");
    EXPECT_EQ(f.text("Text9(7)"), "2.5");
    EXPECT_EQ(f.text("Text9(8)"), "-0.75");
}

TEST_F(Navigation, JohnsonWarningFollowsTheSkewnessAnalysisAndTheNextLoad) {
    open();
    app.Label2_Click(4);
    EXPECT_TRUE(f.visible("Label7(9)"));
    EXPECT_EQ(f.get("Label7(9)").caption, "Fare prima l'Analisi di Asimmetria e Curtosi");
    s.AsimmetriaFatta = 1;  // what Start of the skewness panel leaves
    app.Label2_Click(4);
    app.Label2_Click(4);
    EXPECT_FALSE(f.visible("Label7(9)"));
    open();
    app.Label2_Click(4);
    EXPECT_TRUE(f.visible("Label7(9)"));
}

TEST_F(Navigation, OverflowOfTheDegreesOfFreedomIsShownAndLeavesWhatWasWritten) {
    open();
    app.Label2_Click(0);
    // Typing -32767 sets NumClassi and then overflows NumClassi - 2.
    EXPECT_FALSE(run("Text1(0)", [&] { f.setText("Text1(0)", "-32767"); }));
    EXPECT_EQ(s.NumClassi, -32767);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Overflow nel test del CHI2 (Text1_Change)");

    f.setText("Text1(1)", "stale");
    f.setText("Text1(11)", "stale");
    EXPECT_FALSE(run("Label2(0)", [&] { f.click("Label2(0)"); }));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1], "Overflow nel menu Analisi Statistica 1 (Label2_Click)");
    EXPECT_FALSE(f.visible("Frame3"));             // the toggle ran
    EXPECT_EQ(f.text("Text1(1)"), "10.5");         // steps before the fault ran
    EXPECT_EQ(f.text("Text1(11)"), "stale");       // the faulting step did not
}

TEST_F(Navigation, DataTogglesTheListAndTheListComesToTheFrontWhenClicked) {
    open();
    const auto lines = f.lines("List1");
    app.Data_Click();
    EXPECT_FALSE(f.visible("List1"));
    EXPECT_EQ(f.lines("List1"), lines);
    app.Data_Click();
    EXPECT_TRUE(f.visible("List1"));

    f.bringToFront("Frame3");
    f.click("List1");
    EXPECT_GT(f.get("List1").zOrder, f.get("Frame3").zOrder);
}

TEST_F(Navigation, HistogramMenuShowsThenHidesTheChartWithItsDrawing) {
    open();
    EXPECT_FALSE(f.exists("Form2"));
    ASSERT_TRUE(run("Istogram", [&] { app.Istogram_Click(); }));
    EXPECT_TRUE(f.visible("Form2"));
    EXPECT_EQ(s.MargineClassi, 4);
    const auto drawn = app.chartSurface().commands();
    int bars = 0, blue = 0;
    for (const DrawCommand& c : drawn) {
        bars += c.op == DrawOp::Rect;
        blue += c.op == DrawOp::Line && c.color == Rgb{0, 0, 255};
    }
    EXPECT_EQ(bars, 6);
    EXPECT_GT(blue, 900);

    ASSERT_TRUE(run("Istogram", [&] { app.Istogram_Click(); }));
    EXPECT_FALSE(f.visible("Form2"));
    EXPECT_EQ(app.chartSurface().commands().size(), drawn.size());  // drawn again while hidden
}

TEST_F(Navigation, HistogramFaultsAreShownAndTheProgramGoesOn) {
    // Before any file: no range to scale by.
    EXPECT_FALSE(run("Istogram", [&] { app.Istogram_Click(); }));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Divisione per zero nel disegno dell'istogramma (Istogramma)");
    EXPECT_TRUE(f.visible("Form2"));  // the toggle before the fault stands

    // All values equal.
    open("5\n5\n5\n");
    EXPECT_FALSE(run("Istogram", [&] { app.Istogram_Click(); }));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1], "Divisione per zero nel disegno dell'istogramma (Istogramma)");

    open();
    EXPECT_TRUE(run("Istogram", [&] { app.Istogram_Click(); }));
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_GT(app.chartSurface().commands().size(), 1000u);
}

TEST_F(Navigation, AChartWindowClosedByTheUserComesBackEmptyAtItsStartSize) {
    open();
    app.chart().setOuterSize(20000, 12000);  // the user made it larger
    ASSERT_TRUE(run("Istogram", [&] { app.Istogram_Click(); }));
    app.chartClosedByUser();
    EXPECT_FALSE(f.exists("Form2"));
    EXPECT_TRUE(app.chartSurface().commands().empty());

    app.chart();  // touched: created again, hidden and empty
    EXPECT_TRUE(f.exists("Form2"));
    EXPECT_FALSE(f.visible("Form2"));
    EXPECT_EQ(app.chartSurface().LarghezzaGrafici(), ChartSurface::kAreaWidth + ChartSurface::kFrameWidth);
    EXPECT_EQ(app.chartSurface().AltezzaGrafici(), ChartSurface::kAreaHeight + ChartSurface::kFrameHeight);
    ASSERT_TRUE(run("Istogram", [&] { app.Istogram_Click(); }));
    EXPECT_TRUE(f.visible("Form2"));
}

TEST_F(Navigation, GraficoAndTheMarginScrollBarRedrawWithThePanelsValues) {
    open();
    app.Label2_Click(0);
    f.setVisible("HScroll1", true);
    f.setVisible("Check1", true);
    f.setText("Text1(7)", "3");
    s.LimInfSpec = 0;  // changed elsewhere since: ticking reads the field again
    ASSERT_TRUE(run("Check1", [&] {
        Frequenze(s);
        f.setValue("Check1", 1);
    }));
    EXPECT_TRUE(f.visible("Form2"));
    EXPECT_EQ(s.LimInfSpec, 3.0f);
    EXPECT_EQ(s.MargineClassi, 4);
    const float firstBarAtMargin4 = app.chartSurface().commands()[1].x1;

    ASSERT_TRUE(run("HScroll1", [&] { f.setValue("HScroll1", 8); }));
    EXPECT_EQ(s.MargineClassi, 8);
    // Bar 1 starts half the margin from the left: 4 of 14 class widths instead of 2 of 10.
    const float w = app.chartSurface().LarghezzaGrafici();
    EXPECT_FLOAT_EQ(firstBarAtMargin4, w / 10 * 2);
    EXPECT_FLOAT_EQ(app.chartSurface().commands()[1].x1, w / 14 * 4);

    ASSERT_TRUE(run("Check1", [&] { f.setValue("Check1", 0); }));
    EXPECT_FALSE(f.visible("Form2"));
}

TEST_F(Navigation, PressingTheClassFieldOrTheVerdictTogglesTheirReferenceWindows) {
    open();
    f.mouseDown("Text1(0)");
    EXPECT_TRUE(f.exists("Form3"));
    EXPECT_TRUE(f.visible("Form3"));
    f.mouseDown("Text1(10)");
    EXPECT_TRUE(f.visible("Form4"));
    const std::string before = snapshot(app);
    for (int i = 1; i <= 9; ++i) f.mouseDown(ctl("Text1", i));
    EXPECT_EQ(snapshot(app), before);
    f.mouseDown("Text1(0)");
    f.mouseDown("Text1(10)");
    EXPECT_FALSE(f.visible("Form3"));
    EXPECT_FALSE(f.visible("Form4"));
}

}  // namespace
}  // namespace orva
