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
    w->widgetOf("Label1(3)")->setFocus();
    key(Qt::Key_Return);  // "1. Analisi Statistica I"
    ASSERT_TRUE(forms().visible("Frame2"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Label2(0)");
    key(Qt::Key_Space);  // "1.  Esegue il test del CHI2"
    ASSERT_TRUE(forms().visible("Frame3"));

    // Before the first run the chart controls are hidden and Tab passes them;
    // it passes the read-only results too (the mouse still selects them).
    const std::vector<std::string> firstVisit = tabUntil("Label2(1)");
    const std::vector<std::string> fields = {"Command1", "Text1(0)", "Text1(7)", "Text1(8)", "List2(0)", "List2(1)"};
    EXPECT_EQ(firstVisit, fields);
    // Each one is below the one before, or beside it to the right.
    QWidget* frame = w->widgetOf("Frame3");
    for (std::size_t i = 1; i < firstVisit.size(); ++i) {
        const QPoint a = w->widgetOf(firstVisit[i - 1])->mapTo(frame, w->widgetOf(firstVisit[i - 1])->rect().center());
        const QPoint b = w->widgetOf(firstVisit[i])->mapTo(frame, w->widgetOf(firstVisit[i])->rect().center());
        EXPECT_TRUE(b.y() > a.y() + 3 || (std::abs(b.y() - a.y()) <= 3 && b.x() > a.x()))
            << firstVisit[i - 1] << " then " << firstVisit[i];
    }

    // Shift+Tab back to Start, and Enter runs the test.
    for (int i = 0; i < 100 && focusedName() != "Command1"; ++i) key(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), "Command1");
    key(Qt::Key_Return);
    EXPECT_FALSE(edit("Text1(9)")->text().isEmpty());
    EXPECT_FALSE(forms().text("Text1(10)").empty());

    // Now "Grafico" and the margin bar are shown and in the order too.
    w->widgetOf("Text1(8)")->setFocus();
    EXPECT_EQ(tabUntil("Label2(1)"), (std::vector<std::string>{"List2(0)", "List2(1)", "Check1", "HScroll1"}));
    // The margin bar moves with the arrows, which redraws the histogram.
    w->widgetOf("HScroll1")->setFocus();
    const int margin = forms().value("HScroll1");
    key(Qt::Key_Right);
    EXPECT_EQ(forms().value("HScroll1"), margin + 1);
    EXPECT_EQ(w->app().state().MargineClassi, margin + 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Keyboard, MenuLabelsActOnEnterAndSpaceAndTheMarkFollowsTheFocus) {
    w->openFile(test::kExampleFile);
    auto* mark = w->findChild<FocusMark*>();
    ASSERT_NE(mark, nullptr);

    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return}) {
        w->widgetOf("Label1(3)")->setFocus();
        const bool shown = forms().visible("Frame2");
        key(k);
        EXPECT_NE(forms().visible("Frame2"), shown) << k;
        EXPECT_EQ(mark->marked(), w->widgetOf("Label1(3)"));
        EXPECT_TRUE(mark->isVisible());
        // The mark stands around the label, in the frame that holds it.
        const QRect label(w->widgetOf("Label1(3)")->mapTo(mark->parentWidget(), QPoint(0, 0)),
                          w->widgetOf("Label1(3)")->size());
        EXPECT_TRUE(mark->geometry().contains(label));
    }
    // The headings of the main menu are no stops; "9. Exit" is one, and Enter on it ends the program.
    EXPECT_EQ(w->widgetOf("Label1(0)")->focusPolicy(), Qt::NoFocus);
    w->widgetOf("Label1(13)")->setFocus();
    EXPECT_EQ(focusedName(), "Label1(13)");
    key(Qt::Key_Return);
    EXPECT_EQ(quits, 1);

    // A fit label ("Calcola e Grafica la Distribuzione") takes the keyboard as a button does.
    EXPECT_EQ(w->widgetOf("Label9")->focusPolicy(), Qt::StrongFocus);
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
    ASSERT_TRUE(w->widgetOf("List1")->isVisible());
    QTest::keyClick(w.get(), Qt::Key_V, Qt::AltModifier);
    auto* view = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_D);
    EXPECT_FALSE(w->widgetOf("List1")->isVisible());
}

}  // namespace
}  // namespace orva::ui
