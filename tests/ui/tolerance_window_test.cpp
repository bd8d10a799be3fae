// The windows "Intervalli di tolleranza" and "Stabilità della scelta" on the
// offscreen platform: opened from the menu "Analisi", their fields and check
// box following the model, "Calcola" off the window's thread with the figures
// and the chart shown, "Annulla" on a long bootstrap; and the capability
// window's bootstrap column with its check box.
#include <algorithm>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <string>

#include "app/capability_controller.h"
#include "app/stability_controller.h"
#include "app/tolerance_controller.h"
#include "support/temp_files.h"
#include "ui/main_window.h"
#include "ui/result_window.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

const QString kExample = QStringLiteral(ORVA_EXAMPLES_DIR "/diametro_albero.txt");

class ToleranceWindowTest : public test::WindowTest {
protected:
    ResultWindow* open(const QString& entry, const char* window) {
        QAction* action = w->menuAction(entry);
        EXPECT_NE(action, nullptr);
        if (action) action->trigger();
        return qobject_cast<ResultWindow*>(w->windowOf(window));
    }
    template <class Widget>
    Widget* find(QWidget* win, const std::string& name) {
        return win->findChild<Widget*>(QString::fromStdString(name));
    }
    QString shown(QWidget* win, const std::string& name) {
        auto* label = find<QLabel>(win, name);
        return label ? label->text() : QStringLiteral("(none)");
    }
    void type(QWidget* win, const std::string& name, const QString& text) {
        QLineEdit* e = find<QLineEdit>(win, name);
        ASSERT_NE(e, nullptr) << name;
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    test::TempDir dir;
};

TEST_F(ToleranceWindowTest, ToleranceWindowComputesOffTheWindowsThread) {
    using namespace tolleranza;
    w->openFile(kExample);
    ResultWindow* win = open(QStringLiteral("Intervalli di tolleranza…"), kWindow);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Intervalli di tolleranza"));
    EXPECT_EQ(find<QLineEdit>(win, field(kInput, kCoverage))->text(), QStringLiteral("99"));
    type(win, field(kInput, kCoverage), QStringLiteral("95"));
    type(win, field(kInput, kResamples), QStringLiteral("200"));
    EXPECT_EQ(w->app().forms().text(field(kInput, kCoverage)), "95");
    QCheckBox* oneSided = find<QCheckBox>(win, kOneSided);
    ASSERT_NE(oneSided, nullptr);
    QTest::mouseClick(oneSided, Qt::LeftButton);
    EXPECT_EQ(w->app().forms().value(kOneSided), 1);
    QTest::mouseClick(oneSided, Qt::LeftButton);

    QSignalSpy shownSpy(win, &ResultWindow::resultShown);
    QTest::mouseClick(find<QPushButton>(win, kCalcola), Qt::LeftButton);
    ASSERT_TRUE(shownSpy.wait(60000));
    EXPECT_EQ(shown(win, kOutcomeField),
              QStringLiteral("Limiti bilaterali per almeno il 95% della popolazione con confidenza 95%, da 150 valori."));
    EXPECT_EQ(shown(win, field(kNonparametricArray, kRanks)), QStringLiteral("x(1) – x(150)"));
    EXPECT_EQ(shown(win, field(kNormalArray, kK)), QString::fromStdString(w->app().forms().text(field(kNormalArray, kK))));
    // The chart is there and saves.
    ASSERT_NE(win->chart(), nullptr);
    const std::string png = (dir.path() / "tolleranza.png").string();
    EXPECT_TRUE(win->chart()->saveTo(QString::fromStdString(png)));
}

TEST_F(ToleranceWindowTest, StabilityWindowShowsTheCloudAndStopsOnAnnulla) {
    using namespace stabilita;
    // 100000 values and the most resamples: long enough to stop.
    std::string text;
    for (int i = 0; i < 100000; ++i) text += std::to_string(10 + std::sin(i * 0.61) + 0.3 * std::sin(i * 2.93)) + "\n";
    w->openFile(QString::fromStdString(dir.write("grande.txt", text)));
    ResultWindow* win = open(QStringLiteral("Stabilità della scelta di Johnson…"), kWindow);
    ASSERT_NE(win, nullptr);
    type(win, field(kInput, kResamples), QStringLiteral("100000"));
    QSignalSpy shownSpy(win, &ResultWindow::resultShown);
    QTest::mouseClick(find<QPushButton>(win, kCalcola), Qt::LeftButton);
    EXPECT_TRUE(win->busy());
    QPushButton* annulla = find<QPushButton>(win, std::string(kWindow) + ".Annulla");
    ASSERT_NE(annulla, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(annulla->isVisible(), 5000);  // past 0.2 s
    QTest::mouseClick(annulla, Qt::LeftButton);
    ASSERT_TRUE(shownSpy.wait(20000));
    EXPECT_EQ(shown(win, kOutcomeField), QStringLiteral("Calcolo annullato."));
    EXPECT_FALSE(w->app().analysis<StabilityController>()->result());

    type(win, field(kInput, kResamples), QStringLiteral("200"));
    QTest::mouseClick(find<QPushButton>(win, kCalcola), Qt::LeftButton);
    ASSERT_TRUE(shownSpy.wait(60000));
    ASSERT_TRUE(w->app().analysis<StabilityController>()->result());
    EXPECT_TRUE(shown(win, field(kFigureArray, kSentence)).contains(QStringLiteral("dei ricampionamenti.")));
    const std::string svg = (dir.path() / "stabilita.svg").string();
    EXPECT_TRUE(win->chart()->saveTo(QString::fromStdString(svg)));
}

TEST_F(ToleranceWindowTest, CapabilityWindowHasTheBootstrapColumnsCheckBox) {
    using namespace capacita;
    w->openFile(kExample);
    QAction* entry = w->menuAction(QStringLiteral("Capacità di processo…"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QWidget* win = w->windowOf(kWindow);
    ASSERT_NE(win, nullptr);
    const CapabilityController& capability = *w->app().analysis<CapabilityController>();
    const auto& columns = capability.columns();
    const auto bootstrap =
        std::find_if(columns.begin(), columns.end(), [](const auto& c) { return c->key() == "bootstrap"; });
    ASSERT_NE(bootstrap, columns.end());
    const std::string on = CapabilityController::columnInput(**bootstrap, 0);
    QCheckBox* check = find<QCheckBox>(win, on);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(w->app().forms().value(on), 1);
    EXPECT_NE(find<QLineEdit>(win, CapabilityController::columnInput(**bootstrap, 1)), nullptr);
}

}  // namespace
}  // namespace orva::ui
