// `orva report --pdf FILE.pdf --xlsx FILE.xlsx`: the document painted by
// orva-pdf and the workbook written by orva-xlsx, read back with poppler's
// pdftotext and with the tables' own reader, against the report's JSON.
#include <gtest/gtest.h>

#include "sheets/archive_table.h"
#include "sheets/column.h"
#include "support/pdf_text.h"
#include "support/report_json.h"
#include "support/temp_files.h"
#include "support/zip_parts.h"

namespace orva {
namespace {

const std::string kExample = std::string(ORVA_EXAMPLES_DIR) + "/diametro_albero.txt";

TEST(ReportExport, ThePdfHoldsEveryStepAsTextAndTheWorkbookEveryFigure) {
    if (!test::havePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    test::TempDir dir;
    const std::string pdf = (dir.path() / "rapporto.pdf").string();
    const std::string xlsx = (dir.path() / "rapporto.xlsx").string();
    const std::string options = "'" + kExample + "' --lsl 24.98 --usl 25.03 --capability";
    const test::ProcessResult r = test::runOrva("report " + options + " --pdf '" + pdf + "' --xlsx '" + xlsx + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const test::Json json = test::reportJson(options);

    // Real text: every step's title and the figures as the panels show them.
    const std::string text = test::pdfText(pdf);
    const int pages = test::pdfPages(pdf);
    ASSERT_GE(pages, 2);
    for (const char* title : {"Rapporto di ORVA", "Test del CHI2", "Test del W", "Test del D'",
                              "Analisi di Asimmetria e Curtosi", "Limiti di Confidenza (distribuzione normale)",
                              "Capacità di processo", "diametro_albero.txt", "Versione di ORVA: 0.1.0"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
    for (int p = 1; p <= pages; ++p) {
        const std::string number = "Pagina " + std::to_string(p) + " di " + std::to_string(pages);
        EXPECT_NE(text.find(number), std::string::npos) << number;
    }
    for (const auto& [step, field] : {std::pair{"chi2", "Text1(2)"}, {"limits_normal", "Text9(10)"},
                                      {"capability", "Form9.Text4(1)"}}) {
        const std::string shown = json["steps"][step]["fields"][field];
        ASSERT_FALSE(shown.empty()) << field;
        EXPECT_NE(text.find(shown), std::string::npos) << field << " " << shown;
    }

    // The workbook: the values as read, and the figures as numbers.
    const std::string bytes = test::fileBytes(xlsx);
    const sheets::SheetRead data = sheets::readXlsx(bytes, "Dati");
    ASSERT_FALSE(data.refusal);
    const sheets::ColumnValues values = sheets::takeColumn(data.table, {0});
    ASSERT_EQ(values.values.size(), 150u);
    EXPECT_EQ(values.values.front(), 25.001);
    const sheets::SheetRead results = sheets::readXlsx(bytes, "Risultati");
    ASSERT_FALSE(results.refusal);
    const sheets::Table& t = results.table;
    bool titled = false, cp = false;
    for (const sheets::Row& row : t.rows) {
        const sheets::Cell* a = t.find(row, 0);
        if (!a || a->kind != sheets::CellKind::Text) continue;
        if (t.texts[a->text] == "Test del CHI2") titled = true;
        if (t.texts[a->text] == "Cp") {
            const sheets::Cell* b = t.find(row, 1);
            ASSERT_NE(b, nullptr);
            // Sixteen significant digits, as libxlsxwriter writes a figure.
            EXPECT_DOUBLE_EQ(b->number, json["steps"]["capability"]["values"]["Cp"].get<double>());
            cp = true;
        }
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(cp);
}

TEST(ReportExport, ADocumentThatCannotBeWrittenIsAFailedReport) {
    const test::ProcessResult r = test::runOrva("report '" + kExample + "' --pdf /no/such/folder/r.pdf");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("il file /no/such/folder/r.pdf non è stato scritto"), std::string::npos) << r.err;
    const test::ProcessResult x = test::runOrva("report '" + kExample + "' --xlsx /no/such/folder/r.xlsx");
    EXPECT_EQ(x.status, 1);
    EXPECT_NE(x.err.find("orva-xlsx: impossibile scrivere /no/such/folder/r.xlsx"), std::string::npos) << x.err;
}

}  // namespace
}  // namespace orva
