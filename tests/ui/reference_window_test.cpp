// The reference windows on the offscreen platform: their Qt windows follow
// the model (created on first touch, shown, hidden, made anew after a close
// from the title bar), Form8's buttons switch its pages, and every page, as
// painted, keeps each text whole inside the page and clear of the others.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "app/johnson_controls.h"
#include "app/reference_controls.h"
#include "ui/main_window.h"
#include "ui/reference_window.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

class ReferenceWindows : public test::WindowTest {
protected:
    void show(const char* form) {
        w->runEvent(form, [&] {
            forms().touchWindow(form);
            forms().setVisible(form, true);
        });
    }
    ReferenceWindow* window(const char* form) { return qobject_cast<ReferenceWindow*>(w->windowOf(form)); }
};

TEST_F(ReferenceWindows, EachOpensWithItsCaptionAndDrawingAreaAndFollowsTheModel) {
    const struct {
        const char* form;
        const char* caption;
        int width, height;
    } windows[] = {{windows::kClassTable, "N_of_cells", 6090, 4605},
                   {windows::kChi2Table, "CHI2 Values", 9825, 7800},
                   {windows::kDPrimeTable, "D' Values", 18300, 13785},
                   {windows::kPlane, "Piano delle Distribuzioni", 8220, 12525},
                   {windows::kGammaTable, "Tabella Gamma1 e 2", 7890, 13125},
                   {windows::kSuTables, "Johnson_SU", 11010, 12780}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(window(c.form), nullptr);  // not touched yet
        show(c.form);
        ReferenceWindow* r = window(c.form);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(r->windowTitle(), c.caption);
        EXPECT_EQ(r->scrollArea()->widget()->size(), w->scale().size(c.width, c.height));
        // The page on view is painted, not blank paper.
        ASSERT_NE(r->pageOnView(), nullptr);
        const QImage page = r->pageOnView()->grab().toImage();
        EXPECT_GT(test::countPixels(page, test::isInk), 500);
        w->runEvent(c.form, [&] { forms().setVisible(c.form, false); });
        EXPECT_FALSE(r->isVisible());
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReferenceWindows, Form8ButtonsSwitchThePagesAndAClosedWindowReturnsOnPage1) {
    // "Tabelle" of the SU sub-panel shows the window while ticked.
    auto tick = [&](int value) { w->runEvent(su::kTables, [&] { forms().setValue(su::kTables, value); }); };
    tick(1);
    ReferenceWindow* r = window(windows::kSuTables);
    ASSERT_NE(r, nullptr);
    auto button = [&](int n) { return r->findChild<QPushButton*>(QString::fromStdString(windows::suTableButton(n))); };
    for (int n = 1; n <= 8; ++n) {
        ASSERT_NE(button(n), nullptr);
        EXPECT_EQ(button(n)->geometry(), w->scale().rect(9975, (n - 1) * 420, 960, 330));
    }
    EXPECT_EQ(button(1)->text(), "γ    /1");
    EXPECT_EQ(button(6)->text(), "η   /2");
    EXPECT_EQ(r->pageOnView(), r->page(1));

    QTest::mouseClick(button(6), Qt::LeftButton);  // "h   /2": the second η page
    EXPECT_EQ(r->pageOnView(), r->page(6));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(r->page(n)->isVisible(), n == 6) << n;
    QTest::mouseClick(button(1), Qt::LeftButton);  // "g    /1": back to the first γ page
    EXPECT_EQ(r->pageOnView(), r->page(1));

    QTest::mouseClick(button(6), Qt::LeftButton);
    r->close();  // the user closes it from its title bar
    settle();
    EXPECT_FALSE(forms().exists(windows::kSuTables));
    EXPECT_EQ(window(windows::kSuTables), nullptr);
    tick(0);
    tick(1);
    ASSERT_NE(window(windows::kSuTables), nullptr);
    EXPECT_TRUE(window(windows::kSuTables)->isVisible());
    EXPECT_EQ(window(windows::kSuTables)->pageOnView(), window(windows::kSuTables)->page(1));
}

// Every text of every page, as painted at 96 dpi: inside the page, clear of
// every other text, and no smaller than 6 points (8 pixels) from being
// narrowed to its room.
TEST_F(ReferenceWindows, EveryPageShowsEachTextWholeAndApart) {
    struct Page {
        const char* form;
        int number;
    };
    std::vector<Page> pages = {{windows::kClassTable, 1},
                               {windows::kChi2Table, 1},
                               {windows::kDPrimeTable, 1},
                               {windows::kPlane, 1},
                               {windows::kGammaTable, 1}};
    for (int n = 1; n <= 8; ++n) pages.push_back({windows::kSuTables, n});
    for (const char* form : {windows::kClassTable, windows::kChi2Table, windows::kDPrimeTable, windows::kPlane,
                             windows::kGammaTable, windows::kSuTables})
        show(form);
    for (const Page& p : pages) {
        SCOPED_TRACE(testing::Message() << p.form << " page " << p.number);
        PageView* view = window(p.form)->page(p.number);
        std::vector<QRectF> boxes;
        view->image(&boxes);
        ASSERT_GT(boxes.size(), 20u);
        const QRectF paper(QPointF(0, 0), QSizeF(view->size()));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(paper.contains(boxes[i])) << "text " << i << " leaves the page";
            EXPECT_GE(boxes[i].height(), 8.0) << "text " << i << " too small";
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(boxes[i].adjusted(1, 1, -1, -1).intersects(boxes[j].adjusted(1, 1, -1, -1)))
                    << "texts " << j << " and " << i << " overlap";
        }
    }
}

}  // namespace
}  // namespace orva::ui
