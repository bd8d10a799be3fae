// The main window at home on the desk: tables opened through "Scegli la
// colonna", a column pasted with Ctrl+V, a file dropped onto the window,
// File, Recenti and the settings kept across two runs, the report exported
// as PDF (read back with pdftotext) and as a workbook.
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QTableWidget>
#include <QUrl>

#include "app/capability_controller.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "sheets/archive_table.h"
#include "sheets/column.h"
#include "sheets/table_file.h"
#include "support/pdf_text.h"
#include "support/temp_files.h"
#include "support/zip_parts.h"
#include "ui/column_dialog.h"
#include "ui/recent_files.h"
#include "ui/report_export.h"
#include "ui/settings.h"
#include "window_fixture.h"
#include "workbook/results_workbook.h"

namespace orva::test {
namespace {

// Folder of the sample tables, built from the source directory so the tests find them wherever
// they run.
const QString kData = QStringLiteral(ORVA_SOURCE_DIR "/tests/sheets_data/");
// The thirteen values of column B of the misure tables, which match the "13 valori" in the load
// status; the last one checks that every digit written in the cell is kept.
const std::vector<double> kDiametro = {25.0012, 24.9987, 25.0034, 25.0034, 24.9991, 25.0008, 25.0021,
                                       25.0105, 24.9876, 25.0001, 25.0001, 24.995,  25.00123456789};

// Name of the confidence field in the capability input form; the settings test sets it in one run
// and reads it back in the next.
std::string capacitaConfidence() { return capacita::field(capacita::kInput, capacita::kConfidence); }

// Copies the loaded values into a vector so that EXPECT_EQ compares them one by one with an
// expected list.
std::vector<double> valuesOf(ui::MainWindow& w) {
    return {w.app().values().begin(), w.app().values().end()};
}

class DeskWindow : public WindowTest {};

TEST_F(DeskWindow, ATableOpensWithTheColumnChosenOrNotAtAll) {
    int asked = 0;
    // The chooser returns whatever this holds when it is asked: sheet "" and column 1 (B) at
    // first, then empty for a cancel, then column 2 (C).
    std::optional<AppHost::ColumnChoice> answer = AppHost::ColumnChoice{"", 1};
    // Counts each call and checks that the chooser is given the whole table of five columns before
    // any column is taken.
    w->setColumnChooser([&](const QString&, const sheets::TableRead& table, const auto&) {
        ++asked;
        EXPECT_EQ(table.table.columnCount, 5);
        return answer;
    });
    w->openFile(kData + "misure.csv");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(w->loadStatus(), QStringLiteral("misure.csv: 13 valori — colonna «Diametro» (B), 1 cella vuota saltata (B4)"));
    EXPECT_EQ(valuesOf(*w), kDiametro);

    // Cancelled: the data set in use stays, and so does its line.
    answer.reset();
    w->openFile(kData + "misure.ods");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(valuesOf(*w), kDiametro);
    EXPECT_TRUE(w->loadStatus().startsWith("misure.csv"));

    // A text in the column: refused by its cell, nothing changes.
    answer = AppHost::ColumnChoice{"", 2};
    // Column C of this workbook holds the text "n.d." in C8, so the load is refused with one
    // message that names the cell.
    w->openFile(kData + "misure_libreoffice.xlsx");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().endsWith("C8: «n.d.» non è un numero.")) << messages.front().toStdString();
    EXPECT_EQ(valuesOf(*w), kDiametro);
}

TEST_F(DeskWindow, ScegliLaColonnaShowsTheHeaderAndFirstRowsAndTakesANumericColumn) {
    const std::string path = (kData + "misure.csv").toStdString();
    const std::string bytes = fileBytes(path);
    sheets::TableRead table = sheets::readTable(path, bytes, sheets::TableFormat::Text);
    // For a CSV there is one table only, so the sheet reader returns the table already read.
    ui::ColumnDialog dialog("misure.csv", table, [&](const std::string&) { return table; });
    QTableWidget* preview = dialog.preview();
    EXPECT_EQ(preview->columnCount(), 5);
    EXPECT_EQ(preview->rowCount(), ui::ColumnDialog::kRowsShown);
    EXPECT_EQ(preview->horizontalHeaderItem(1)->text(), QStringLiteral("B\nDiametro"));
    // Preview row 0 is sheet row 2, because row 1 is the header; the vertical header of preview
    // row 2 is therefore "4".
    EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("25,0012"));  // as written, with its decimal comma
    EXPECT_EQ(preview->verticalHeaderItem(2)->text(), QStringLiteral("4"));
    // B4 is the empty cell, so the preview has no item there at all.
    EXPECT_EQ(preview->item(2, 1), nullptr);  // the empty cell B4
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The first column with numbers is chosen to begin with; a column of
    // texts cannot be taken.
    EXPECT_EQ(dialog.choice().column, 1);
    EXPECT_TRUE(ok->isEnabled());
    // Column 4 holds no numbers, so OK is disabled; column 3 does, and OK is enabled again.
    dialog.chooseColumn(4);
    EXPECT_FALSE(ok->isEnabled());
    dialog.chooseColumn(3);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.choice().column, 3);

    // A workbook of two sheets: the other sheet is shown when chosen.
    TempDir dir;
    ResultsWorkbook book;
    book.valuesSheet = "Dati";
    book.resultsSheet = "Risultati";
    book.valuesHeading = "Diametro";
    book.values = {1.5, 2.5, 3.5};
    // The results sheet gets only the title and the text "x", so it holds no numeric column.
    book.tables = {{"Titolo", {}, {{std::string("x")}}}};
    const std::string xlsx = (dir.path() / "two.xlsx").string();
    ASSERT_TRUE(writeResultsWorkbook(xlsx, book));
    const std::string xbytes = fileBytes(xlsx);
    const auto readSheet = [&](const std::string& s) {
        return sheets::readTable(xlsx, xbytes, sheets::TableFormat::Xlsx, s);
    };
    // The dialog opens on "Risultati" and gets no column (-1); choosing "Dati" in the sheet box
    // reads that sheet through readSheet and takes its column 0, with three rows.
    ui::ColumnDialog sheets("two.xlsx", readSheet("Risultati"), readSheet);
    ASSERT_NE(sheets.sheetBox(), nullptr);
    EXPECT_EQ(sheets.sheetBox()->currentText(), QStringLiteral("Risultati"));
    EXPECT_EQ(sheets.choice().column, -1);  // no number there
    sheets.sheetBox()->setCurrentText(QStringLiteral("Dati"));
    EXPECT_EQ(sheets.choice().sheet, "Dati");
    EXPECT_EQ(sheets.choice().column, 0);
    EXPECT_EQ(sheets.preview()->rowCount(), 3);
}

TEST_F(DeskWindow, CtrlVInTheDataListLoadsACopiedColumnAllOrNothing) {
    QWidget* list = w->widgetOf(mainwin::kDataList);
    ASSERT_NE(list, nullptr);
    // Focus must be in the data list, so that Ctrl+V reaches the list and no other widget.
    list->setFocus();
    // A header, CRLF line ends, decimal commas and a blank line: three values are loaded, the
    // blank line is skipped, and the header names column A.
    QGuiApplication::clipboard()->setText(QStringLiteral("Diametro\r\n25,01\r\n\r\n25,03\r\n24,99\r\n"));
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(w->loadStatus(), QStringLiteral("appunti: 3 valori — colonna «Diametro» (A)"));
    EXPECT_EQ(valuesOf(*w), (std::vector<double>{25.01, 25.03, 24.99}));
    // The list shows the value with a point, even though it was pasted with a comma.
    EXPECT_EQ(forms().lines(mainwin::kDataList)[0], "25.01");

    // Three refusals: a text inside the column, two columns, and a single value. Each gives one
    // message and keeps the three values already loaded.
    for (const QString& bad : {QStringLiteral("25.01\nn.d.\n24.99\n"), QStringLiteral("1\t2\n3\t4\n"),
                               QStringLiteral("7\n")}) {
        messages.clear();
        QGuiApplication::clipboard()->setText(bad);
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(messages.size(), 1) << bad.toStdString();
        EXPECT_TRUE(messages.front().startsWith("Gli appunti non sono stati caricati: ")) << messages.front().toStdString();
        EXPECT_EQ(valuesOf(*w), (std::vector<double>{25.01, 25.03, 24.99}));
    }
    // After the loop the message comes from the last case, "7", the single value.
    EXPECT_TRUE(messages.front().endsWith("contiene un solo valore; ne servono almeno due per la deviazione standard."));
}

TEST_F(DeskWindow, AFileDroppedOntoTheWindowOpens) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(kExampleFile)});
    const QPoint at = w->rect().center();
    // The window must accept the drag enter carrying a file URL, and then the drop, before it
    // opens the file.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(w->loadStatus(), QStringLiteral("diametro_albero.txt: 150 valori"));

    // Not a file: refused by the window, nothing opens.
    QMimeData text;
    text.setText("25.01");
    QDragEnterEvent other(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Events start out accepted; ignoring it first means the check below shows the window's own
    // refusal of plain text.
    other.ignore();
    QCoreApplication::sendEvent(w.get(), &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(DeskWindow, RecentFilesFolderAndConfidenceAreKeptAcrossTwoRuns) {
    TempDir dir;
    const QString a = QString::fromStdString(dir.write("a.txt", "1\n2\n3\n"));
    const QString b = QString::fromStdString(dir.write("b.txt", "4\n5\n6\n"));
    const QString gone = QString::fromStdString(dir.write("gone.txt", "7\n8\n"));
    // Opening a again after b moves it to the front with no duplicate, so the list becomes a, b,
    // gone.
    w->openFile(gone);
    w->openFile(a);
    w->openFile(b);
    w->openFile(a);
    forms().setText(capacitaConfidence(), "90");
    // A size different from the default shows that the size is restored and not just the default
    // again.
    w->resize(w->size() - QSize(120, 80));
    const QRect geometry = w->geometry();
    // Removed after it was listed, so the second run finds a stale entry in the list.
    std::filesystem::remove(gone.toStdString());

    // The second run.
    w.reset();
    w = std::make_unique<ui::MainWindow>();
    w->setMessageSink([this](const QString& m) { messages << m; });
    w->show();
    ui::RecentFiles* recent = w->recentFiles();
    EXPECT_EQ(recent->files(), (QStringList{a, b, gone}));
    const QList<QAction*> entries = recent->menu()->actions();
    ASSERT_EQ(entries.size(), 3);
    // Each entry carries an accelerator number before the file name.
    EXPECT_TRUE(entries[0]->text().startsWith("&1 a.txt"));
    EXPECT_EQ(forms().text(capacitaConfidence()), "90");  // the limits are not kept: they belong to the data
    EXPECT_EQ(w->geometry().size(), geometry.size());
    // The folder kept is that of a, the last file opened.
    EXPECT_EQ(ui::orvaSettings()->value("file/ultimaCartella").toString(), QFileInfo(a).absolutePath());

    // A recent file that is gone: taken off the list, with a sentence.
    entries[2]->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(),
              QStringLiteral("Il file \"%1\" non esiste più: è stato tolto dai file recenti.").arg(gone));
    EXPECT_EQ(recent->files(), (QStringList{a, b}));
    // With gone taken off, entry 1 is b; opening it moves b to the front.
    recent->menu()->actions()[1]->trigger();
    EXPECT_EQ(w->loadStatus(), QStringLiteral("b.txt: 3 valori"));
    EXPECT_EQ(recent->files(), (QStringList{b, a}));

    // Never more than eight, the newest first.
    for (int i = 0; i < 10; ++i) w->openFile(QString::fromStdString(dir.write("f" + std::to_string(i) + ".txt", "1\n2\n")));
    EXPECT_EQ(recent->files().size(), ui::RecentFiles::kKept);
    EXPECT_TRUE(recent->files().front().endsWith("f9.txt"));
}

TEST_F(DeskWindow, TheReportExportedHoldsWhatHasRunWithItsChartsAsTextAndFigures) {
    if (!havePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    w->openFile(kExampleFile);
    // The chi-square test runs before the histogram, yet the document lists the histogram first.
    press(submenu::kChi2);
    press(chi2::kStart);  // the chi-square test
    w->runEvent(menubar::kHistogram, [&] { w->app().Istogram_Click(); });
    const ReportDocument doc = w->reportExport()->document();
    ASSERT_EQ(doc.sections.size(), 2u);  // only what has run
    EXPECT_EQ(doc.sections[0].title, "Istogramma e distribuzione normale");
    EXPECT_TRUE(doc.sections[0].chart.has_value());
    EXPECT_EQ(doc.sections[1].title, "Test del CHI2");
    EXPECT_EQ(doc.values.size(), 150u);

    TempDir dir;
    const std::string pdf = (dir.path() / "r.pdf").string();
    ASSERT_TRUE(w->reportExport()->exportPdf(QString::fromStdString(pdf)));
    // Export finishes in the background; wait before reading the file or checking the messages.
    w->reportExport()->wait();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    const std::string text = pdfText(pdf);
    // The sd and statistic are looked for as the form shows them, and the footer with the page
    // count that pdfPages reads from the file.
    for (const std::string& s : {std::string("Rapporto di ORVA"), std::string("Test del CHI2"),
                                 std::string("Istogramma e distribuzione normale"), std::string("diametro_albero.txt"),
                                 std::string("Pagina 1 di ") + std::to_string(pdfPages(pdf)), forms().text(chi2::kSd),
                                 forms().text(chi2::kStatistic)})
        EXPECT_NE(text.find(s), std::string::npos) << s;

    const std::string xlsx = (dir.path() / "r.xlsx").string();
    ASSERT_TRUE(w->reportExport()->exportWorkbook(QString::fromStdString(xlsx)));
    w->reportExport()->wait();
    // Column 0 of the "Dati" sheet must give back exactly the values in use.
    const sheets::SheetRead data = sheets::readXlsx(fileBytes(xlsx), "Dati");
    ASSERT_FALSE(data.refusal);
    EXPECT_EQ(sheets::takeColumn(data.table, {0}).values, valuesOf(*w));

    // A new data set: nothing has run on it.
    w->openFile(kExampleFile);
    EXPECT_TRUE(w->reportExport()->document().sections.empty());
}

}  // namespace
}  // namespace orva::test
