// The window "Riepilogo capacità" on the offscreen platform: opened from the
// menu "Analisi", the files chosen, "Calcola" on the worker, the rows sorted
// by Ppk with the status coloured, sorting by a click on a header, the
// filter, a double click that opens the row's file in the main window, the
// export as the CSV of `orva summary`, and "Annulla".
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "app/summary_controller.h"
#include "support/loaded_app.h"
#include "support/run_process.h"
#include "support/temp_files.h"
#include "ui/summary_window.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using namespace riepilogo;


class SummaryWindowTest : public test::WindowTest {
protected:
    SummaryWindow* open() {
        QAction* entry = w->menuAction(QStringLiteral("Riepilogo capacità…"));
        EXPECT_NE(entry, nullptr);
        if (entry) entry->trigger();
        return qobject_cast<SummaryWindow*>(w->windowOf(kWindow));
    }
    void type(SummaryWindow* win, int input, const QString& text) {
        auto* e = win->findChild<QLineEdit*>(QString::fromStdString(field(kInput, input)));
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QString shown(SummaryWindow* win, const std::string& name) {
        auto* label = win->findChild<QLabel*>(QString::fromStdString(name));
        return label ? label->text() : QStringLiteral("(none)");
    }
    void press(SummaryWindow* win, const std::string& name) {
        auto* b = win->findChild<QPushButton*>(QString::fromStdString(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Chooses the files, types the limits for all and runs "Calcola" to its end.
    void summarise(SummaryWindow* win, const QStringList& files) {
        win->setFilesChooser([files] { return files; });
        press(win, std::string(kWindow) + ".ChooseFiles");
        type(win, kLsl, QStringLiteral("9.7"));
        type(win, kUsl, QStringLiteral("10.3"));
        QSignalSpy shownSpy(win, &ResultWindow::resultShown);
        press(win, kCalcola);
        ASSERT_TRUE(shownSpy.wait(20000));
    }
    // The text of a cell of the table as it stands on screen.
    static QString cell(QTableView* t, int row, int column) { return t->model()->index(row, column).data().toString(); }

    // Four characteristics of Ppk 2.0, 1.25 and 0.83 at the limits 9.7 and
    // 10.3, and a refused file, in that order.
    QStringList files() {
        QStringList f;
        for (const auto& [name, sigma] : {std::pair{"buono", 0.05}, std::pair{"medio", 0.08}, std::pair{"scarso", 0.12}})
            f << QString::fromStdString(dir.write(std::string(name) + ".txt", test::sixDecimals(test::normalSample(100, 10, sigma))));
        f << QString::fromStdString(dir.write("vuoto.txt", ""));
        return f;
    }

    test::TempDir dir;
};

TEST_F(SummaryWindowTest, RowsSortedByPpkColouredFilteredAndOpenedByADoubleClick) {
    SummaryWindow* win = open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Riepilogo capacità"));
    const QStringList chosen = files();
    summarise(win, chosen);
    EXPECT_EQ(shown(win, kFilesField), QStringLiteral("4 file scelti: buono, medio, scarso, vuoto."));
    EXPECT_EQ(shown(win, kOutcomeField),
              QStringLiteral("4 caratteristiche: 1 capaci, 1 da migliorare, 1 non capaci, 1 senza giudizio; 1 file "
                             "rifiutato."));

    QTableView* t = win->rowsTable();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->model()->rowCount(), 4);
    // Worst Ppk first; the refused file, which has none, last.
    const QString byPpk[] = {"scarso", "medio", "buono", "vuoto"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(cell(t, r, kName), byPpk[r]) << r;
    EXPECT_EQ(cell(t, 0, kStatus), QStringLiteral("non capace"));
    EXPECT_EQ(cell(t, 1, kStatus), QStringLiteral("da migliorare"));
    EXPECT_EQ(cell(t, 2, kStatus), QStringLiteral("capace"));
    EXPECT_EQ(cell(t, 3, kStatus), QStringLiteral("—"));
    EXPECT_NE(cell(t, 3, kError).indexOf(QStringLiteral("non è stato caricato")), -1);
    // The status coloured: red, yellow, green; nothing for no status.
    const auto colour = [&](int r) { return t->model()->index(r, kStatus).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_GT(colour(0).red(), colour(0).green());
    EXPECT_GT(colour(1).red(), 200);
    EXPECT_GT(colour(1).green(), 200);
    EXPECT_GT(colour(2).green(), colour(2).red());
    EXPECT_FALSE(t->model()->index(3, kStatus).data(Qt::BackgroundRole).isValid());

    // A click on the header of Ppk sorts the other way; the row without a Ppk stays last.
    const int x = t->horizontalHeader()->sectionViewportPosition(kPpk) + 5;
    QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    const QString descending[] = {"buono", "medio", "scarso", "vuoto"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(cell(t, r, kName), descending[r]) << r;
    // A click on the names' header sorts by name.
    QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(t->horizontalHeader()->sectionViewportPosition(kName) + 5, 5));
    EXPECT_EQ(cell(t, 0, kName), QStringLiteral("buono"));
    EXPECT_EQ(cell(t, 3, kName), QStringLiteral("vuoto"));

    // The filter keeps the rows that hold its text.
    auto* filter = win->findChild<QLineEdit*>(QString::fromStdString(std::string(kWindow) + ".Filter"));
    ASSERT_NE(filter, nullptr);
    QTest::keyClicks(filter, QStringLiteral("MIGLIORARE"));
    ASSERT_EQ(t->model()->rowCount(), 1);
    EXPECT_EQ(cell(t, 0, kName), QStringLiteral("medio"));

    // A double click on it opens its file in the main window.
    const QRect r = t->visualRect(t->model()->index(0, kName));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
    w->waitForLoad();
    EXPECT_EQ(w->app().fileName(), chosen[1].toStdString());
    EXPECT_EQ(w->app().state().NumDati, 100.0f);
    EXPECT_EQ(w->loadStatus(), QStringLiteral("medio.txt: 100 valori"));
    // The summary is of its own files: the data set opened leaves its rows.
    EXPECT_EQ(t->model()->rowCount(), 1);
    EXPECT_EQ(cell(t, 0, kName), QStringLiteral("medio"));
    EXPECT_NE(shown(win, kOutcomeField).indexOf(QStringLiteral("4 caratteristiche")), -1);
    EXPECT_FALSE(win->stale());
    EXPECT_TRUE(t->isEnabled());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SummaryWindowTest, TheExportIsTheCommandsCsvAndTheValuesItsJson) {
    SummaryWindow* win = open();
    ASSERT_NE(win, nullptr);
    const QStringList chosen = files();
    summarise(win, chosen);
    std::string paths;
    for (const QString& f : chosen) paths += " '" + f.toStdString() + "'";
    const test::ProcessResult csv = test::runOrva("summary --csv --lsl 9.7 --usl 10.3" + paths);
    const test::ProcessResult json = test::runOrva("summary --json --lsl 9.7 --usl 10.3" + paths);

    const std::string target = (dir.path() / "riepilogo.csv").string();
    win->setExportChooser([&] { return QString::fromStdString(target); });
    QSignalSpy exported(win, &SummaryWindow::exported);
    press(win, kExport);
    // The file is made and written on a worker.
    ASSERT_TRUE(exported.wait(20000));
    std::ifstream in(target);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, csv.out);
    EXPECT_EQ(shown(win, kOutcomeField), QString::fromStdString("Righe esportate in \"" + target + "\" (4)."));
    EXPECT_EQ(w->app().analysis<SummaryController>()->values(), nlohmann::ordered_json::parse(json.out));

    // A file that cannot be written says so.
    win->setExportChooser([&] { return QString::fromStdString((dir.path() / "manca" / "x.csv").string()); });
    press(win, kExport);
    ASSERT_TRUE(exported.wait(20000));
    EXPECT_NE(shown(win, kOutcomeField).indexOf(QStringLiteral("non si può scrivere")), -1);

    // The box of the identification ticked: the rows of --identify, each
    // with its best fit and that fit's Ppk in the table.
    auto* identify = win->findChild<QCheckBox*>(QString::fromStdString(kIdentify));
    ASSERT_NE(identify, nullptr);
    QTest::mouseClick(identify, Qt::LeftButton, {}, QPoint(5, identify->height() / 2));
    ASSERT_TRUE(identify->isChecked());
    QSignalSpy shownSpy(win, &ResultWindow::resultShown);
    press(win, kCalcola);
    ASSERT_TRUE(shownSpy.wait(20000));
    const test::ProcessResult identified = test::runOrva("summary --json --identify --lsl 9.7 --usl 10.3" + paths);
    const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(identified.out);
    EXPECT_EQ(w->app().analysis<SummaryController>()->values(), rows);
    QTableView* t = win->rowsTable();
    ASSERT_EQ(t->model()->rowCount(), 4);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NE(cell(t, r, kBestFit), QStringLiteral("—")) << r;
        EXPECT_NE(cell(t, r, kPpkBestFit), QStringLiteral("—")) << r;
    }
    EXPECT_FALSE(rows["rows"][0]["best"].is_null());
}

TEST_F(SummaryWindowTest, RefusalsInOneLineAndAnnulla) {
    SummaryWindow* win = open();
    ASSERT_NE(win, nullptr);
    press(win, kCalcola);
    EXPECT_EQ(shown(win, kOutcomeField), QStringLiteral("Scegliere prima i file da riassumere (Scegli i file…)."));

    // Many files: "Annulla" stops the work; the table keeps what it showed.
    QStringList many;
    const std::string data = test::sixDecimals(test::normalSample(5000, 10, 0.1));
    for (int i = 0; i < 400; ++i) many << QString::fromStdString(dir.write("c" + std::to_string(i) + ".txt", data));
    win->setFilesChooser([many] { return many; });
    press(win, std::string(kWindow) + ".ChooseFiles");
    type(win, kLsl, QStringLiteral("9.5"));
    QSignalSpy shownSpy(win, &ResultWindow::resultShown);
    press(win, kCalcola);
    ASSERT_TRUE(win->busy());
    win->cancel();
    ASSERT_TRUE(shownSpy.wait(20000));
    EXPECT_EQ(shown(win, kOutcomeField), QStringLiteral("Calcolo annullato."));
    EXPECT_EQ(win->rowsTable()->model()->rowCount(), 0);

    // The limits from a table and for all at once.
    type(win, kLimitsTable, QString::fromStdString(dir.write("limiti.csv", "name,lsl,usl\n")));
    press(win, kCalcola);
    EXPECT_FALSE(win->busy());
    EXPECT_EQ(shown(win, kOutcomeField),
              QStringLiteral("I limiti vengono dalla tabella dei limiti: lasciare vuoti LSL, USL e valore nominale per "
                             "tutte."));
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace orva::ui
