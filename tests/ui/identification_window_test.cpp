// The window "Identificazione della distribuzione" on the offscreen platform:
// opened from the menu "Analisi" and from the main menu's entry 5, "Calcola"
// on 100000 values running off the window's thread, the table and the four
// probability plots shown (points, fitted lines and bands in their colours),
// a ticked box redrawing the plots, and "Usa nella capacità" opening the
// capability window with the further column shown after its "Calcola".
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "app/capability_controller.h"
#include "app/identification_controller.h"
#include "app/main_window_controls.h"
#include "charts/probability_plots.h"
#include "support/temp_files.h"
#include "ui/capability_window.h"
#include "ui/identification_window.h"
#include "ui/main_window.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using namespace identificazione;

// n values of a skewed process to five decimals, one per line.
std::string skewed(int n) {
    std::string text;
    char buf[40];
    for (int i = 0; i < n; ++i) {
        const double z = std::sin(i * 0.61) + std::sin(i * 1.37 + 1) + std::sin(i * 2.93 + 2);
        std::snprintf(buf, sizeof buf, "%.5f\n", 10 + std::exp(0.3 * z));
        text += buf;
    }
    return text;
}

class IdentificationWindowTest : public test::WindowTest {
protected:
    IdentificationWindow* open() {
        QAction* entry = w->menuAction(QStringLiteral("Identificazione della distribuzione…"));
        EXPECT_NE(entry, nullptr);
        if (entry) entry->trigger();
        return qobject_cast<IdentificationWindow*>(w->windowOf(kWindow));
    }
    QString shown(QWidget* win, const std::string& name) {
        auto* label = win->findChild<QLabel*>(QString::fromStdString(name));
        return label ? label->text() : QStringLiteral("(none)");
    }
    QPushButton* button(QWidget* win, const std::string& name) {
        return win->findChild<QPushButton*>(QString::fromStdString(name));
    }
    bool calcola(IdentificationWindow* win) {
        QSignalSpy shownSpy(win, &IdentificationWindow::resultShown);
        QTest::mouseClick(button(win, kCalcola), Qt::LeftButton);
        return shownSpy.wait(60000);
    }

    test::TempDir dir;
};

TEST_F(IdentificationWindowTest, OpensFromTheMainMenusEntryFiveToo) {
    w->openFile(test::kExampleFile);
    w->app().forms().click(menu::kOptimisation);  // "5. Ottimizzazione parametri Distrib."
    QWidget* win = w->windowOf(kWindow);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Identificazione della distribuzione"));
}

TEST_F(IdentificationWindowTest, CalcolaOnManyValuesShowsTheTableAndThePlots) {
    w->openFile(QString::fromStdString(dir.write("grande.txt", skewed(100000))));
    IdentificationWindow* win = open();
    ASSERT_NE(win, nullptr);
    QSignalSpy shownSpy(win, &IdentificationWindow::resultShown);
    QTest::mouseClick(button(win, kCalcola), Qt::LeftButton);
    EXPECT_TRUE(win->busy());  // on a worker: the window's thread is free
    ASSERT_TRUE(shownSpy.wait(60000));
    const auto& controller = static_cast<IdentificationController&>(win->analysis());
    ASSERT_TRUE(controller.result());
    const FitRow& best = controller.result()->rows.front();
    EXPECT_EQ(shown(win, cell(kName, 0)), QString::fromStdString(distributionName(best.distribution)));
    EXPECT_EQ(shown(win, cell(kA2, 0)), QString::fromStdString(w->app().forms().text(cell(kA2, 0))));
    EXPECT_TRUE(messages.isEmpty());

    const QImage chart = win->chart()->image();
    const auto count = [&](const Rgb& c) {
        return test::countPixels(chart, [&](const QColor& p) { return p == QColor(c.r, c.g, c.b); });
    };
    EXPECT_GT(count(kProbabilityPointColour), 200);
    EXPECT_GT(count(kProbabilityLineColour), 100);
    EXPECT_GT(count(kProbabilityBandColour), 50);
    EXPECT_EQ(controller.plottedRows().size(), 4u);

    // A ticked box redraws the plots with that row alone; the fits stay.
    auto* box = win->findChild<QCheckBox*>(QString::fromStdString(tick(2)));
    ASSERT_NE(box, nullptr);
    QSignalSpy again(win, &IdentificationWindow::resultShown);
    box->click();
    ASSERT_TRUE(again.wait(60000));
    EXPECT_EQ(w->app().forms().value(tick(2)), 1);
    EXPECT_EQ(controller.plottedRows(), std::vector<int>{2});
    EXPECT_EQ(controller.result()->rows.front().aicc, best.aicc);
}

TEST_F(IdentificationWindowTest, UseInCapabilityOpensTheCapabilityWindowWithTheColumn) {
    w->openFile(QString::fromStdString(dir.write("dati.txt", skewed(300))));
    IdentificationWindow* win = open();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(calcola(win));
    QTest::mouseClick(button(win, kUseInCapability), Qt::LeftButton);
    auto* capability = qobject_cast<CapabilityWindow*>(w->windowOf(capacita::kWindow));
    ASSERT_NE(capability, nullptr);
    EXPECT_TRUE(capability->isVisible());
    w->app().forms().setText(capacita::field(capacita::kInput, capacita::kUsl), "12");
    QSignalSpy shownSpy(capability, &CapabilityWindow::resultShown);
    QTest::mouseClick(capability->findChild<QPushButton*>(QString::fromStdString(capacita::kCalcola)), Qt::LeftButton);
    ASSERT_TRUE(shownSpy.wait(60000));
    const auto& controller = static_cast<IdentificationController&>(win->analysis());
    const CapabilityController& c = *w->app().analysis<CapabilityController>();
    const std::string first = CapabilityController::columnField(*c.columns().front(), 0);
    auto* label = capability->findChild<QLabel*>(QString::fromStdString(first));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(),
              QString::fromStdString(distributionName(controller.usedInCapability()->distribution)));
}

}  // namespace
}  // namespace orva::ui
