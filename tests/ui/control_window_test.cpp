// The window "Carte di controllo" and the capability window's subgroups and
// sixpack on the offscreen platform: opened from the menu "Analisi", the
// choice of σ within following the model both ways, "Calcola" on 100000
// values off the window's thread with the pair painted and the failures
// listed, and the sixpack page saved as PNG, SVG and PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <fstream>
#include <random>

#include "app/capability_controller.h"
#include "app/control_controller.h"
#include "app/subgroup_fields.h"
#include "charts/capability_sixpack.h"
#include "charts/control_chart.h"
#include "support/temp_files.h"
#include "ui/capability_window.h"
#include "ui/control_window.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

// n values near 25.4, one a line, the 60001st far above the rest.
std::string measurements(int n) {
    // The fixed seed 9 makes every run write the same values, so the failures found and the far
    // point's place are repeatable.
    std::mt19937_64 g(9);
    std::normal_distribution<double> d(25.4, 0.01);
    std::string text;
    char buf[32];
    for (int i = 0; i < n; ++i) {
        // Index 60000 is the 60001st line because counting starts at 0. 25.5 lies ten standard
        // deviations of 0.01 above the mean 25.4, which the test below expects to fail test 1 as
        // "valore 60001". Five decimals keep that spread visible in the text.
        std::snprintf(buf, sizeof buf, "%.5f\n", i == 60000 ? 25.5 : d(g));
        text += buf;
    }
    return text;
}

// Adds a temporary directory for generated files to the shared window fixture. Its helpers find
// widgets by object name, so a wrong name gives null rather than an error.
class ControlWindowTest : public test::WindowTest {
protected:
    template <class Window>
    Window* open(const char* entry, const char* form) {
        // A missing menu entry fails the test but does not stop it. The window registered under
        // the form name is then cast, and qobject_cast gives null if it is not of the requested
        // type.
        QAction* action = w->menuAction(QString::fromUtf8(entry));
        EXPECT_NE(action, nullptr) << entry;
        if (action) action->trigger();
        return qobject_cast<Window*>(w->windowOf(form));
    }
    template <class T>
    T* child(QWidget* win, const std::string& name) {
        // findChild searches all descendants, not only direct children, for the object name.
        return win->findChild<T*>(QString::fromStdString(name));
    }
    test::TempDir dir;
};

TEST_F(ControlWindowTest, CalcolaOnManyValuesPaintsThePairAndListsTheFailures) {
    w->openFile(QString::fromStdString(dir.write("grande.txt", measurements(100000))));
    auto* win = open<ControlWindow>("Carte di controllo…", controllo::kWindow);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Carte di controllo"));

    // The method's choice and the model follow each other.
    auto* method = child<QComboBox>(win, subgroupField(controllo::kWindow, kSigmaMethod));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->count(), static_cast<int>(sigmaMethodChoices().size()));
    method->setCurrentIndex(6);  // √(MSSD/2)
    // The model's text must be the seventh entry of sigmaMethodChoices, so the combo box's order
    // must match that list.
    EXPECT_EQ(forms().text(subgroupField(controllo::kWindow, kSigmaMethod)), sigmaMethodChoices()[6]);
    // The other direction: setting the model's text moves the combo box to the matching index.
    forms().setText(subgroupField(controllo::kWindow, kSigmaMethod), sigmaMethodChoices()[4]);
    EXPECT_EQ(method->currentIndex(), 4);

    QSignalSpy shownSpy(win, &ControlWindow::resultShown);
    QTest::mouseClick(child<QPushButton>(win, controllo::kCalcola), Qt::LeftButton);
    // The study may already have ended by now, so either the window is still busy or resultShown
    // has already fired.
    ASSERT_TRUE(win->busy() || !shownSpy.isEmpty());
    // wait only catches an emission after it starts, so a signal that came earlier is accepted
    // through the spy's non-empty list.
    ASSERT_TRUE(shownSpy.wait(20000) || !shownSpy.isEmpty());
    EXPECT_EQ(child<QLabel>(win, controllo::field(controllo::kSummary, controllo::kPair))->text(),
              QStringLiteral("I–MR (valori singoli ed escursioni mobili)"));
    // The far value fails test 1 and is listed with the rest.
    auto* list = child<QPlainTextEdit>(win, controllo::kFailuresField);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("valore 60001: test 1, un punto oltre 3 sigma")));
    // The text shown in the window must equal the model's field exactly, not just contain the
    // failure.
    EXPECT_EQ(list->toPlainText().toStdString(), forms().text(controllo::kFailuresField));

    // The chart: the points in their blue, the limits and the failures in red.
    const QImage chart = win->chart()->image();
    // Counts only pixels exactly equal to the colour, so smoothed edges in other shades are left
    // out and the thresholds below are lower bounds.
    const auto count = [&](const Rgb& c) {
        return test::countPixels(chart, [&](const QColor& p) { return p == QColor(c.r, c.g, c.b); });
    };
    EXPECT_GT(count(kControlPointColour), 1000);
    EXPECT_GT(count(kControlFailureColour), 10);
    EXPECT_GT(count(kControlCentreColour), 100);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ControlWindowTest, CapabilityWindowHasItsSubgroupsAndTheSixpackPage) {
    w->openFile(test::kExampleFile);
    auto* win = open<CapabilityWindow>("Capacità di processo…", capacita::kWindow);
    ASSERT_NE(win, nullptr);
    auto* tabs = child<QTabWidget>(win, "Form9.Pagine");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Capacità"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Sixpack"));

    auto* size = child<QLineEdit>(win, subgroupField(capacita::kWindow, kSubgroupSize));
    ASSERT_NE(size, nullptr);
    size->selectAll();
    // selectAll first, so the typed "5" replaces the field's text instead of being added to it.
    // The model is checked right after, with no event processing in between.
    QTest::keyClicks(size, QStringLiteral("5"));
    EXPECT_EQ(forms().text(subgroupField(capacita::kWindow, kSubgroupSize)), "5");
    forms().setText(capacita::field(capacita::kInput, capacita::kLsl), "24.98");
    forms().setText(capacita::field(capacita::kInput, capacita::kUsl), "25.03");
    QSignalSpy shownSpy(win, &CapabilityWindow::resultShown);
    QTest::mouseClick(child<QPushButton>(win, capacita::kCalcola), Qt::LeftButton);
    ASSERT_TRUE(shownSpy.wait(20000) || !shownSpy.isEmpty());
    // With subgroups of 5, the within-subgroup σ is expected to be estimated from the mean range
    // over d2 for size 5.
    EXPECT_TRUE(child<QLabel>(win, capacita::field(capacita::kWithinNote, capacita::kWithinHow))
                    ->text()
                    .startsWith(QStringLiteral("R̄/d2(5) = ")));

    tabs->setCurrentIndex(1);
    auto* sixpack = child<ResultChart>(win, "Form9.sixpack");
    ASSERT_NE(sixpack, nullptr);
    // Waits until the window is exposed on the offscreen platform before the sixpack page's image
    // is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    const QImage image = sixpack->image();
    EXPECT_GT(test::countPixels(image, [](const QColor& p) {
                  return p == QColor(kSixpackWithinColour.r, kSixpackWithinColour.g, kSixpackWithinColour.b);
              }),
              100);
    // Each format is saved and read back as bytes. PDF is checked by its header, SVG by a title
    // inside it, and PNG by its size after the loop.
    for (const char* name : {"sixpack.png", "sixpack.svg", "sixpack.pdf"}) {
        const std::string path = (dir.path() / name).string();
        ASSERT_TRUE(sixpack->saveTo(QString::fromStdString(path))) << name;
        std::ifstream in(path, std::ios::binary);
        const std::string head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // More than 100 bytes rules out an empty or barely written file before its content is
        // checked.
        ASSERT_GT(head.size(), 100u) << name;
        if (std::string(name).ends_with(".pdf")) {
            EXPECT_EQ(head.substr(0, 5), "%PDF-");
        } else if (std::string(name).ends_with(".svg")) {
            EXPECT_NE(head.find("Grafico di probabilità normale"), std::string::npos);
        }
    }
    // The PNG must have the widget's own size, not a scaled one.
    EXPECT_EQ(QImage(QString::fromStdString((dir.path() / "sixpack.png").string())).size(), sixpack->size());
}

}  // namespace
}  // namespace orva::ui
