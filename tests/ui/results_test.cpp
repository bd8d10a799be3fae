// What the window tells and gives: the status bar's line about the data set
// in use, the selected lines of a list with Ctrl+C, a panel's results with
// "Copia risultati".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QListView>

#include "app/johnson_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "support/temp_files.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

class Results : public test::WindowTest {
protected:
    QString clipboard() { return QGuiApplication::clipboard()->text(); }
    // Triggers "Copia risultati" of a panel, as its context menu does.
    QString copyResults(const std::string& panel) {
        QWidget* box = w->widgetOf(panel);
        EXPECT_EQ(box->contextMenuPolicy(), Qt::ActionsContextMenu) << panel;
        for (QAction* a : box->actions())
            if (a->text() == QStringLiteral("Copia risultati")) {
                QGuiApplication::clipboard()->clear();
                a->trigger();
                return clipboard();
            }
        ADD_FAILURE() << panel << " has no \"Copia risultati\"";
        return {};
    }
};

TEST_F(Results, TheStatusBarNamesTheFileInUseAndKeepsItWhenALoadIsRefused) {
    EXPECT_EQ(w->loadStatus(), "");
    w->openFile(test::kExampleFile);
    EXPECT_EQ(w->loadStatus(), "diametro_albero.txt: 150 valori");

    test::TempDir dir;
    w->openFile(QString::fromStdString(dir.write("uno.txt", "3\n")));  // refused: one value
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(w->loadStatus(), "diametro_albero.txt: 150 valori");
    w->openFile(QString());  // a cancelled dialog
    EXPECT_EQ(w->loadStatus(), "diametro_albero.txt: 150 valori");

    w->openFile(QString::fromStdString(dir.write("venti.csv", test::numbers(1, 20))));
    EXPECT_EQ(w->loadStatus(), "venti.csv: 20 valori");
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(Results, CtrlCInAListCopiesEverySelectedLineInOrder) {
    w->openFile(test::kExampleFile);
    auto* list = qobject_cast<QListView*>(w->widgetOf(mainwin::kDataList));
    ASSERT_NE(list, nullptr);
    auto row = [&](int r) { return list->model()->index(r, 0); };
    // A click on the fourth line, Shift+click on the second, Ctrl+click on the last.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row(3)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, list->visualRect(row(1)).center());
    list->scrollToBottom();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(row(154)).center());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QStringList expected = {row(1).data().toString(), row(2).data().toString(), row(3).data().toString(),
                                  row(154).data().toString()};
    EXPECT_EQ(clipboard(), expected.join('\n'));
    EXPECT_TRUE(clipboard().section('\n', -1).startsWith(QStringLiteral("Max Value=  "))) << clipboard().toStdString();
}

TEST_F(Results, CopiaRisultatiCopiesThePanelsCaptionsAndFieldsAsTheReportWritesThem) {
    w->openFile(test::kExampleFile);
    press(menu::kAnalysis1);
    press(submenu::kChi2);
    qobject_cast<QAbstractButton*>(w->widgetOf(chi2::kStart))->click();
    const QString chi2 = copyResults(chi2::kFrame);
    QStringList expected = {"== Test del CHI2",
                            "  Numero di classi in cui suddividere l'intervallo: 8",
                            "  Valore Medio: " + edit(chi2::kMean)->text(),
                            "  Deviazione Standard: " + edit(chi2::kSd)->text()};
    EXPECT_TRUE(chi2.startsWith(expected.join('\n') + '\n')) << chi2.toStdString();
    // Counts and percentages side by side, the statistic, the verdict.
    EXPECT_TRUE(chi2.contains(QRegularExpression("\n    \\d+ +\\d+\\.\\d %\n"))) << chi2.toStdString();
    EXPECT_TRUE(chi2.contains("  Risultato del test:   CHI2= " + edit(chi2::kStatistic)->text() + '\n'));
    EXPECT_TRUE(chi2.contains("  Gradi di libertà: 6\n"));
    EXPECT_TRUE(chi2.contains(QString::fromStdString(forms().text(chi2::kVerdict))));

    // Captions as shown (Greek letters), only what is on screen: the Johnson
    // panel before the skewness analysis, its sub-panels hidden.
    press(submenu::kJohnson);
    const QString johnson = copyResults(johnson::kFrame);
    EXPECT_TRUE(johnson.startsWith("== Johnson's Distibutions\n"));
    EXPECT_TRUE(johnson.contains("  β1 =\n")) << johnson.toStdString();
    EXPECT_TRUE(johnson.contains("  Fare prima l'Analisi di Asimmetria e Curtosi\n"));
    EXPECT_FALSE(johnson.contains("Consultare le Tabelle"));  // Frame9, hidden
    // A sub-panel has a menu of its own.
    EXPECT_TRUE(copyResults(su::kFrame).startsWith("== Johnson SU\n  Consultare le Tabelle"));

    // The menus are no panels.
    for (const char* frame : {menu::kFrame, submenu::kFrame})
        EXPECT_NE(w->widgetOf(frame)->contextMenuPolicy(), Qt::ActionsContextMenu) << frame;
}

}  // namespace
}  // namespace orva::ui
