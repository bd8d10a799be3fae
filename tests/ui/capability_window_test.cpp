// The window "Capacità di processo" on the offscreen platform: opened from
// the menu "Analisi", its fields following the model both ways, "Calcola"
// running off the window's thread with the button waiting while the event
// loop goes on, a refusal in one line, data replaced during a
// study, closing it while it computes, and the chart saved as PNG and SVG.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <memory>

#include "app/capability_controller.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "charts/capability_chart.h"
#include "support/number_text.h"
#include "support/temp_files.h"
#include "ui/capability_window.h"
#include "ui/main_window.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using namespace capacita;

const QString kExample = QStringLiteral(ORVA_EXAMPLES_DIR "/diametro_albero.txt");

// n values of a skewed process, one per line.
std::string skewed(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        const double z = std::sin(i * 0.61) + std::sin(i * 1.37 + 1) + std::sin(i * 2.93 + 2);
        text += test::fixedNumber(10 + 0.2 * std::sinh((z + 1) / 1.5)) + "\n";
    }
    return text;
}

class CapabilityWindowTest : public test::WindowTest {
protected:

    CapabilityWindow* open() {
        QAction* entry = w->menuAction(QStringLiteral("Capacità di processo…"));
        EXPECT_NE(entry, nullptr);
        if (entry) entry->trigger();
        return qobject_cast<CapabilityWindow*>(w->windowOf(kWindow));
    }
    QLineEdit* input(CapabilityWindow* win, int i) {
        return win->findChild<QLineEdit*>(QString::fromStdString(field(kInput, i)));
    }
    QString shown(CapabilityWindow* win, const std::string& name) {
        auto* label = win->findChild<QLabel*>(QString::fromStdString(name));
        return label ? label->text() : QStringLiteral("(none)");
    }
    void type(CapabilityWindow* win, int i, const QString& text) {
        QLineEdit* e = input(win, i);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QPushButton* button(CapabilityWindow* win) {
        return win->findChild<QPushButton*>(QString::fromStdString(kCalcola));
    }
    // 100000 skewed values loaded, the window opened and the limits typed.
    CapabilityWindow* openOnLargeData() {
        w->openFile(QString::fromStdString(dir.write("grande.txt", skewed(100000))));
        CapabilityWindow* win = open();
        if (!win) return nullptr;
        type(win, kLsl, QStringLiteral("9.6"));
        type(win, kUsl, QStringLiteral("11"));
        return win;
    }

    test::TempDir dir;
};

TEST_F(CapabilityWindowTest, OpensFromTheMenuAnalisiWithTheLimitsInForce) {
    const QList<QAction*> menus = w->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);  // File, View, Analisi
    EXPECT_EQ(menus.back()->text(), QStringLiteral("&Analisi"));
    w->openFile(kExample);
    w->app().forms().click(menu::kAnalysis1);
    w->app().forms().click(submenu::kChi2);
    w->app().typeText(chi2::kLsl, "24.98");
    CapabilityWindow* win = open();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Capacità di processo"));
    EXPECT_EQ(input(win, kLsl)->text(), QStringLiteral("24.98"));
    EXPECT_EQ(input(win, kUsl)->text(), QString());  // never given: no limit of 0
    EXPECT_EQ(input(win, kConfidence)->text(), QStringLiteral("95"));
    // What the user types reaches the model.
    type(win, kUsl, QStringLiteral("25.02"));
    EXPECT_EQ(w->app().forms().text(field(kInput, kUsl)), "25.02");
}

TEST_F(CapabilityWindowTest, CalcolaRunsOffTheWindowsThreadAndShowsTheFigures) {
    CapabilityWindow* win = openOnLargeData();
    ASSERT_NE(win, nullptr);
    QSignalSpy shownSpy(win, &CapabilityWindow::resultShown);
    // A timer started with the study fires while the study runs: the event
    // loop is not held up.
    bool firedFirst = false;
    QTimer::singleShot(0, [&] { firedFirst = shownSpy.isEmpty() && win->busy(); });
    QTest::mouseClick(button(win), Qt::LeftButton);
    EXPECT_TRUE(win->busy());
    EXPECT_FALSE(button(win)->isEnabled());
    ASSERT_TRUE(shownSpy.wait(20000));
    EXPECT_TRUE(firedFirst);
    EXPECT_FALSE(win->busy());
    EXPECT_TRUE(button(win)->isEnabled());
    EXPECT_FALSE(win->findChild<QProgressBar*>()->isVisible());
    EXPECT_EQ(shown(win, kOutcomeField), QStringLiteral("Calcolo eseguito su 100000 valori; intervalli di confidenza al 95%."));
    EXPECT_EQ(shown(win, field(kSummary, kN)), QStringLiteral("100000"));
    EXPECT_EQ(shown(win, field(kIndexArray, kPp)), QString::fromStdString(w->app().forms().text(field(kIndexArray, kPp))));
    EXPECT_NE(shown(win, field(kAutomatic, kFamily)), QStringLiteral("—"));
    EXPECT_TRUE(messages.isEmpty());

    // The chart: bars, the normal curve in blue, the Johnson density in red.
    const QImage chart = win->chart()->image();
    const auto count = [&](const Rgb& c) {
        return test::countPixels(chart, [&](const QColor& p) { return p == QColor(c.r, c.g, c.b); });
    };
    EXPECT_GT(count(kCapabilityNormalColour), 100);
    EXPECT_GT(count(kCapabilityJohnsonColour), 100);
    EXPECT_GT(count(kCapabilityLimitColour), 100);
    EXPECT_GT(test::countPixels(chart, test::isInk), 500);
}

TEST_F(CapabilityWindowTest, ARefusalIsOneLineAndStartsNothing) {
    w->openFile(kExample);
    CapabilityWindow* win = open();
    ASSERT_NE(win, nullptr);
    type(win, kLsl, QStringLiteral("25,1"));
    QTest::mouseClick(button(win), Qt::LeftButton);
    EXPECT_FALSE(win->busy());
    EXPECT_EQ(shown(win, kOutcomeField),
              QStringLiteral("Il limite inferiore di specifica non è un numero: \"25,1\". Usare il punto come separatore "
                             "decimale."));
    EXPECT_EQ(shown(win, field(kIndexArray, kCp)), QString());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CapabilityWindowTest, DataReplacedDuringTheStudyAreNotMixedWithIt) {
    CapabilityWindow* win = openOnLargeData();
    ASSERT_NE(win, nullptr);
    QSignalSpy shownSpy(win, &CapabilityWindow::resultShown);
    QTest::mouseClick(button(win), Qt::LeftButton);
    ASSERT_TRUE(win->busy());
    w->openFile(kExample);  // File, Open while the study runs: it stops
    ASSERT_TRUE(shownSpy.wait(20000));
    // and, the new data being few, the study runs again on them.
    if (win->busy()) {
        ASSERT_TRUE(shownSpy.wait(20000));
    }
    EXPECT_EQ(shown(win, kOutcomeField), QStringLiteral("Calcolo eseguito su 150 valori; intervalli di confidenza al 95%."));
    EXPECT_EQ(shown(win, field(kSummary, kN)), QStringLiteral("150"));
}

TEST_F(CapabilityWindowTest, ClosingTheWindowDuringAStudyEndsCleanly) {
    CapabilityWindow* win = openOnLargeData();
    ASSERT_NE(win, nullptr);
    type(win, kTarget, QStringLiteral("10"));
    QTest::mouseClick(button(win), Qt::LeftButton);
    // The study runs on its thread until the event loop hears that it ended.
    ASSERT_TRUE(win->busy());
    win->close();  // discarded with the study still running
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->windowOf(kWindow), nullptr);
    EXPECT_FALSE(w->app().forms().exists(kWindow));
    // Opened again, it shows the model's fields as they stand, the limits
    // taken again from those the user has typed.
    CapabilityWindow* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(input(again, kTarget)->text(), QStringLiteral("10"));
    EXPECT_EQ(input(again, kLsl)->text(), QStringLiteral("9.6"));
    EXPECT_EQ(input(again, kUsl)->text(), QStringLiteral("11"));
}

// A level 1e-14 from 100, where 1 − α/2 is 1 in 64 bits: the study on its
// thread once ended the program with the quantile's overflow. Now the level
// is refused in one sentence before any study starts, and one a little
// further from 100 is computed, and quoted as typed.
TEST_F(CapabilityWindowTest, ALevelAHairBelowOneHundredIsRefusedAndOneFurtherIsComputed) {
    w->openFile(kExample);
    CapabilityWindow* win = open();
    ASSERT_NE(win, nullptr);
    type(win, kUsl, QStringLiteral("25.03"));
    type(win, kConfidence, QStringLiteral("99.99999999999999"));
    QTest::mouseClick(button(win), Qt::LeftButton);
    EXPECT_FALSE(win->busy());
    EXPECT_EQ(shown(win, kOutcomeField),
              QStringLiteral("Il livello di confidenza è troppo vicino a 100: i suoi quantili non si possono calcolare."));
    EXPECT_TRUE(messages.isEmpty());

    type(win, kConfidence, QStringLiteral("99.9999999999"));
    QSignalSpy shownSpy(win, &CapabilityWindow::resultShown);
    QTest::mouseClick(button(win), Qt::LeftButton);
    ASSERT_TRUE(shownSpy.wait(20000));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(shown(win, kOutcomeField),
              QStringLiteral("Calcolo eseguito su 150 valori; intervalli di confidenza al 99.9999999999%."));
    const QString interval = shown(win, field(kIndexArray, kPpkInterval));
    EXPECT_TRUE(interval.contains(QStringLiteral(" – "))) << interval.toStdString();
}

TEST_F(CapabilityWindowTest, TheChartIsSavedAsPngAndSvg) {
    w->openFile(kExample);
    CapabilityWindow* win = open();
    ASSERT_NE(win, nullptr);
    type(win, kLsl, QStringLiteral("24.98"));
    type(win, kUsl, QStringLiteral("25.02"));
    type(win, kTarget, QStringLiteral("25"));
    QSignalSpy shownSpy(win, &CapabilityWindow::resultShown);
    QTest::mouseClick(button(win), Qt::LeftButton);
    ASSERT_TRUE(shownSpy.wait(20000));
    const QString png = QString::fromStdString((dir.path() / "capacita.png").string());
    const QString svg = QString::fromStdString((dir.path() / "capacita.svg").string());
    ASSERT_TRUE(win->chart()->saveTo(png));
    ASSERT_TRUE(win->chart()->saveTo(svg));
    const QImage saved(png);
    EXPECT_EQ(saved.size(), win->chart()->size());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), win->chart()->image());
    std::ifstream in(svg.toStdString());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find(">LSL 24.98<"), std::string::npos);
    EXPECT_NE(text.find(">Nominale 25<"), std::string::npos);
    EXPECT_FALSE(win->chart()->saveTo("/nonexistent-folder/capacita.png"));
}

}  // namespace
}  // namespace orva::ui
