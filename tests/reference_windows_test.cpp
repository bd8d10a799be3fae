// The reference windows in the controls model: Form8's page buttons, a
// window closed from its title bar and made anew, the pages drawn once and
// kept; and the SU sub-panel's button "Calcola γ e η".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/johnson_controls.h"
#include "app/normality_controls.h"
#include "app/orva_app.h"
#include "app/reference_controls.h"
#include "app/symbol_font.h"
#include "core/numeric.h"
#include "johnson/su_solver.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::press;

// The pages of Form8 on view.
std::vector<int> pagesShown(const Forms& f) {
    std::vector<int> shown;
    for (int i = 1; i <= 8; ++i)
        if (f.visible(windows::suTablePage(i))) shown.push_back(i);
    return shown;
}

// Counts the model's notifications, to see that a press changes nothing.
struct Changes : FormsObserver {
    int count = 0;
    void controlChanged(const Control&, ControlChange) override { ++count; }
};

TEST(Form8Pages, EachButtonShowsItsPageAloneAndThePageOnViewStays) {
    OrvaApp app;
    Forms& f = app.forms();
    f.touchWindow(windows::kSuTables);
    EXPECT_EQ(pagesShown(f), std::vector<int>{1});
    // The buttons read γ or η, a slash and the page number.
    EXPECT_EQ(displayCaption(f.get(windows::suTableButton(1))), "γ    /1");
    EXPECT_EQ(displayCaption(f.get(windows::suTableButton(6))), "η   /2");

    const struct {
        int button, page;
    } presses[] = {{6, 6}, {1, 1}, {4, 4}, {8, 8}, {5, 5}, {2, 2}, {7, 7}, {3, 3}};
    for (const auto& p : presses) {
        ASSERT_TRUE(press(app, windows::suTableButton(p.button)));
        EXPECT_EQ(pagesShown(f), std::vector<int>{p.page}) << "button " << p.button;
    }
    // Pressing the button of the page on view changes nothing at all.
    Changes changes;
    f.setObserver(&changes);
    ASSERT_TRUE(press(app, windows::suTableButton(3)));
    f.setObserver(nullptr);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(pagesShown(f), std::vector<int>{3});
}

TEST(ReferenceWindows, AClosedWindowIsMadeAnewHiddenThenToggledOrShownAndForm8OnPage1) {
    OrvaApp app;
    Forms& f = app.forms();
    // Form3 shown, closed from its title bar: the next press on the class
    // field creates it hidden and toggles it, so it shows again.
    f.mouseDown(chi2::kClasses);
    ASSERT_TRUE(f.visible(windows::kClassTable));
    app.windowClosedByUser(windows::kClassTable);
    EXPECT_FALSE(f.exists(windows::kClassTable));
    f.mouseDown(chi2::kClasses);
    EXPECT_TRUE(f.exists(windows::kClassTable));
    EXPECT_TRUE(f.visible(windows::kClassTable));

    // Form8 on its sixth page, closed while "Tabelle" stays ticked: it shows
    // again only when the box is unticked (which makes it anew, hidden, on
    // page 1) and ticked again.
    f.setValue(su::kTables, 1);
    ASSERT_TRUE(f.visible(windows::kSuTables));
    ASSERT_TRUE(press(app, windows::suTableButton(6)));
    app.windowClosedByUser(windows::kSuTables);
    EXPECT_FALSE(f.exists(windows::kSuTables));
    f.setValue(su::kTables, 0);
    EXPECT_TRUE(f.exists(windows::kSuTables));
    EXPECT_FALSE(f.visible(windows::kSuTables));
    EXPECT_EQ(pagesShown(f), std::vector<int>{1});
    f.setValue(su::kTables, 1);
    EXPECT_TRUE(f.visible(windows::kSuTables));
}

TEST(ReferenceWindows, EachPageIsDrawnOnceAtItsWindowsSizeAndKept) {
    OrvaApp app;
    for (const char* form :
         {windows::kClassTable, windows::kChi2Table, windows::kDPrimeTable, windows::kPlane, windows::kGammaTable}) {
        const ChartSurface& page = app.referencePage(form);
        EXPECT_FALSE(page.commands().empty()) << form;
        // Drawn once: the same record afterwards, also after the window was
        // closed and made anew.
        app.forms().touchWindow(form);
        app.windowClosedByUser(form);
        EXPECT_EQ(&app.referencePage(form), &page) << form;
        // Nothing stands outside the window's drawing area.
        const Control& area = app.forms().get(form);
        for (const DrawCommand& c : page.commands()) {
            if (c.op == DrawOp::Font || c.op == DrawOp::Pen || c.op == DrawOp::FillPolygon) continue;
            for (const float x : {c.x1, c.x2}) {
                EXPECT_GE(x, 0) << form;
                EXPECT_LE(x, area.width) << form;
            }
            for (const float y : {c.y1, c.y2}) {
                EXPECT_GE(y, 0) << form;
                EXPECT_LE(y, area.height) << form;
            }
        }
    }
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(&app.referencePage(windows::kSuTables, n), &app.referencePage(windows::kSuTables, n));
}

// The texts of a page.
std::vector<std::string> textsOf(const ChartSurface& page) {
    std::vector<std::string> texts;
    for (const DrawCommand& c : page.commands())
        if (c.op == DrawOp::Text) texts.push_back(c.text);
    return texts;
}

bool shows(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

TEST(ReferenceWindows, PagesShowTheValuesALookUpNeeds) {
    OrvaApp app;
    // The class counts of the loader's table, band by band.
    const std::vector<std::string> classes = textsOf(app.referencePage(windows::kClassTable));
    for (const char* band : {"20 – 50", "51 – 100", "101 – 200", "201 – 500", "501 – 1000", "1001 – 2000"})
        EXPECT_TRUE(shows(classes, band)) << band;
    // 18.307 for 10 degrees of freedom at 0.05; 0.0000393 in the printed tables' notation.
    const std::vector<std::string> chi2 = textsOf(app.referencePage(windows::kChi2Table));
    EXPECT_TRUE(shows(chi2, "18.307"));
    EXPECT_TRUE(shows(chi2, "0.0⁴393"));
    // γ and η of (0.5, 4) on the first page of each.
    const SoluzioneSU s = RisolviSU(0.5, 4);
    EXPECT_TRUE(shows(textsOf(app.referencePage(windows::kSuTables, 1)), patternText(s.gam, 3)));
    EXPECT_TRUE(shows(textsOf(app.referencePage(windows::kSuTables, 5)), patternText(s.eta, 3)));
    // Each page says how its values were obtained.
    for (const char* form : {windows::kChi2Table, windows::kDPrimeTable, windows::kGammaTable}) {
        const std::vector<std::string> texts = textsOf(app.referencePage(form));
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [](const std::string& t) { return t.find("Calcolati dal programma") == 0; }))
            << form;
    }
}

// ---- "Calcola γ e η" -------------------------------------------------------------

class SuSolverButton : public ::testing::Test {
protected:
    void SetUp() override {
        app.setHost(nullptr);
        f.setText(su::kRootBeta1, "1.00");
        f.setText(su::kBeta2, "5.00");
    }
    OrvaApp app;
    Forms& f = app.forms();
};

TEST_F(SuSolverButton, WritesGammaSignedByTheSkewnessAndEta) {
    EXPECT_EQ(displayCaption(f.get(su::kSolve)), "Calcola γ e η");
    EXPECT_EQ(f.get(su::kSolve).parent, su::kFrame);
    const SoluzioneSU s = RisolviSU(1.0, 5.0);
    ASSERT_EQ(s.esito, EsitoSU::Risolto);
    for (const float gamma1 : {0.9f, -0.9f}) {
        app.state().Gamma1 = gamma1;
        ASSERT_TRUE(press(app, su::kSolve));
        // Skewed to the right (Gamma1 > 0): γ negative, as in the tables.
        EXPECT_EQ(f.text(su::kGam), patternText(gamma1 > 0 ? s.gam : -s.gam, 3));
        EXPECT_EQ(f.text(su::kEta), patternText(s.eta, 3));
        EXPECT_TRUE(app.lastMessage().empty());
    }
    EXPECT_EQ(f.text(su::kEta), "2.799");
    // The user may still type over them.
    f.setText(su::kGam, "-1.5");
    EXPECT_EQ(f.text(su::kGam), "-1.5");
}

TEST_F(SuSolverButton, RefusesAPointOutsideTheSURegionAndChangesNothing) {
    f.setText(su::kGam, "-1.234");
    f.setText(su::kEta, "2.5");
    for (const auto& [rb1, b2] : std::vector<std::pair<std::string, std::string>>{{"1.00", "4.50"}, {"", ""}}) {
        f.setText(su::kRootBeta1, rb1);
        f.setText(su::kBeta2, b2);
        app.clearMessage();
        EXPECT_TRUE(press(app, su::kSolve));
        EXPECT_NE(app.lastMessage().find("non è nella regione della Johnson SU"), std::string::npos)
            << app.lastMessage();
        EXPECT_EQ(f.text(su::kGam), "-1.234");
        EXPECT_EQ(f.text(su::kEta), "2.5");
    }
}

}  // namespace
}  // namespace orva
