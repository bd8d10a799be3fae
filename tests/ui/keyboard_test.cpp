// The window without a mouse, on the offscreen platform: the menus' labels
// and Tab lead into a panel, Tab follows its controls in reading order,
// Enter starts it, the focus mark shows where the keyboard is; Ctrl+O and
// the Alt letters reach the menu bar, whose file dialog speaks Italian.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/johnson_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "ui/keyboard.h"
#include "ui/translations.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

class Keyboard : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    std::string focusedName() { return focused() ? focused()->objectName().toStdString() : std::string("(none)"); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), k, m);
    }
    // The controls that Tab visits from the focused one up to `until`.
    std::vector<std::string> tabUntil(const std::string& until) {
        std::vector<std::string> seen;
        for (int i = 0; i < 100; ++i) {
            key(Qt::Key_Tab);
            if (focusedName() == until) break;
            seen.push_back(focusedName());
        }
        return seen;
    }
};

TEST_F(Keyboard, TheMenusLeadIntoThePanelWhoseFieldsTabVisitsInReadingOrderAndEnterStarts) {
    w->openFile(test::kExampleFile);
    w->widgetOf(menu::kAnalysis1)->setFocus();
    key(Qt::Key_Return);  // "1. Analisi Statistica I"
    ASSERT_TRUE(forms().visible(submenu::kFrame));
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), submenu::kChi2);
    key(Qt::Key_Space);  // "1.  Esegue il test del CHI2"
    ASSERT_TRUE(forms().visible(chi2::kFrame));

    // Before the first run the chart controls are hidden and Tab passes them;
    // it passes the read-only results too (the mouse still selects them).
    const std::vector<std::string> firstVisit = tabUntil(submenu::kW);
    const std::vector<std::string> fields = {chi2::kStart, chi2::kClasses, chi2::kLsl,
                                             chi2::kUsl,   chi2::kCounts,  chi2::kPercentages};
    EXPECT_EQ(firstVisit, fields);
    // Each one is below the one before, or beside it to the right.
    QWidget* frame = w->widgetOf(chi2::kFrame);
    for (std::size_t i = 1; i < firstVisit.size(); ++i) {
        const QPoint a = w->widgetOf(firstVisit[i - 1])->mapTo(frame, w->widgetOf(firstVisit[i - 1])->rect().center());
        const QPoint b = w->widgetOf(firstVisit[i])->mapTo(frame, w->widgetOf(firstVisit[i])->rect().center());
        EXPECT_TRUE(b.y() > a.y() + 3 || (std::abs(b.y() - a.y()) <= 3 && b.x() > a.x()))
            << firstVisit[i - 1] << " then " << firstVisit[i];
    }

    // Shift+Tab back to Start, and Enter runs the test.
    for (int i = 0; i < 100 && focusedName() != chi2::kStart; ++i) key(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), chi2::kStart);
    key(Qt::Key_Return);
    EXPECT_FALSE(edit(chi2::kStatistic)->text().isEmpty());
    EXPECT_FALSE(forms().text(chi2::kVerdict).empty());

    // Now "Grafico" and the margin bar are shown and in the order too.
    w->widgetOf(chi2::kUsl)->setFocus();
    EXPECT_EQ(tabUntil(submenu::kW),
              (std::vector<std::string>{chi2::kCounts, chi2::kPercentages, chi2::kChart, chi2::kMargin}));
    // The margin bar moves with the arrows, which redraws the histogram.
    w->widgetOf(chi2::kMargin)->setFocus();
    const int margin = forms().value(chi2::kMargin);
    key(Qt::Key_Right);
    EXPECT_EQ(forms().value(chi2::kMargin), margin + 1);
    EXPECT_EQ(w->app().state().MargineClassi, margin + 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Keyboard, MenuLabelsActOnEnterAndSpaceAndTheMarkFollowsTheFocus) {
    w->openFile(test::kExampleFile);
    auto* mark = w->findChild<FocusMark*>();
    ASSERT_NE(mark, nullptr);

    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return}) {
        w->widgetOf(menu::kAnalysis1)->setFocus();
        const bool shown = forms().visible(submenu::kFrame);
        key(k);
        EXPECT_NE(forms().visible(submenu::kFrame), shown) << k;
        EXPECT_EQ(mark->marked(), w->widgetOf(menu::kAnalysis1));
        EXPECT_TRUE(mark->isVisible());
        // The mark stands around the label, in the frame that holds it.
        const QRect label(w->widgetOf(menu::kAnalysis1)->mapTo(mark->parentWidget(), QPoint(0, 0)),
                          w->widgetOf(menu::kAnalysis1)->size());
        EXPECT_TRUE(mark->geometry().contains(label));
    }
    // The headings of the main menu are no stops; "9. Exit" is one, and Enter on it ends the program.
    EXPECT_EQ(w->widgetOf(menu::kTitle)->focusPolicy(), Qt::NoFocus);
    w->widgetOf(menu::kExit)->setFocus();
    EXPECT_EQ(focusedName(), menu::kExit);
    key(Qt::Key_Return);
    EXPECT_EQ(quits, 1);

    // A fit label ("Calcola e Grafica la Distribuzione") takes the keyboard as a button does.
    EXPECT_EQ(w->widgetOf(sb::kFit)->focusPolicy(), Qt::StrongFocus);
    // Outside the window the mark hides.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    EXPECT_FALSE(mark->isVisible());
}

// Ctrl+O opens Qt's own file dialog, in Italian, in the start folder.
TEST_F(Keyboard, CtrlOOpensTheItalianFileDialog) {
    ASSERT_TRUE(installItalianTranslations(*QCoreApplication::instance()));
    w = std::make_unique<MainWindow>();  // the default dialog, with the translation in place
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    QStringList buttons;
    QString title, folder;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen) return;
        seen = true;
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
            buttons << b->text().remove(QLatin1Char('&'));
        dialog->reject();
    });
    poll.start(20);
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, "Apri");
    EXPECT_TRUE(buttons.contains("Apri")) << buttons.join(", ").toStdString();
    EXPECT_TRUE(buttons.contains("Annulla")) << buttons.join(", ").toStdString();
    EXPECT_EQ(folder, QDir(dialogStartFolder(QDir::homePath())).absolutePath());
    EXPECT_TRUE(w->app().fileName().empty());  // cancelled: nothing loaded
}

TEST_F(Keyboard, TheMenuBarHasAltLettersAndOpenItsShortcut) {
    QStringList menus;
    for (QAction* menu : w->menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Analisi"}));
    EXPECT_EQ(w->menuAction("Open")->shortcut(), QKeySequence(QKeySequence::Open));
    for (const char* entry : {"Open", "Data", "Istogram+Normal Distr.", "Capacità di processo…"})
        EXPECT_TRUE(w->menuAction(QString::fromUtf8(entry))->text().contains('&')) << entry;

    // Alt+V opens "View"; D there runs "Data".
    ASSERT_TRUE(w->widgetOf(mainwin::kDataList)->isVisible());
    QTest::keyClick(w.get(), Qt::Key_V, Qt::AltModifier);
    auto* view = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_D);
    EXPECT_FALSE(w->widgetOf(mainwin::kDataList)->isVisible());
}

}  // namespace
}  // namespace orva::ui
