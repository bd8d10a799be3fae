// Text tables: separator and decimal mark told from the text, quotes, header,
// byte-order mark and line breaks; the refusals; which files are tables.
#include <gtest/gtest.h>

#include "core/data_file.h"
#include "sheets/column.h"
#include "sheets/table_file.h"
#include "sheets/text_table.h"
#include "support/zip_parts.h"

namespace orva::sheets {
namespace {

TEST(TextTable, LayoutsAsSpreadsheetsAndMachinesWriteThem) {
    struct Case {
        const char* what;
        std::string text;
        TextTableName name;
        const char* column;
        std::vector<double> values;
        long empty;
        char separator;
    };
    const Case cases[] = {
        {"header, comma, decimal point", "Pezzo,Diametro\n1,24.98\n2,25.01\n", TextTableName::Csv, "Diametro",
         {24.98, 25.01}, 0, ','},
        {"no header, semicolon, decimal comma", "24,98;1\n25,01;2\n", TextTableName::Csv, "1", {24.98, 25.01}, 0, ';'},
        {"tab-separated, no header", "1\t24.98\n2\t25.01\n", TextTableName::Tsv, "2", {24.98, 25.01}, 0, '\t'},
        {"tabs win over semicolons inside fields", "a;x\tb\n1;2\t3,5\n", TextTableName::Other, "b", {3.5}, 0, '\t'},
        {"quoted separators, quotes and line breaks",
         "Nome;Valore\n\"a;b\";\"1,5\"\n\"c \"\"x\"\"\ny\";2,5\n", TextTableName::Other, "Valore", {1.5, 2.5}, 0, ';'},
        {"blanks in a column skipped and counted", "A;B\n1;2\n;3\n4;\n5;6\n", TextTableName::Csv, "A", {1, 4, 5}, 1,
         ';'},
        {"a column shorter than the others", "A;B\n1;2\n3;4\n;5\n;6\n", TextTableName::Csv, "A", {1, 3}, 2, ';'},
        {"byte-order mark and CRLF", "\xEF\xBB\xBF" "Diametro;Nota\r\n1,5;x\r\n2,5;y\r\n", TextTableName::Csv, "Diametro",
         {1.5, 2.5}, 0, ';'},
        {"CR alone", "X;Y\r1;2\r3;4\r", TextTableName::Csv, "Y", {2, 4}, 0, ';'},
        {"empty lines are no rows", "X;Y\n\n1;2\n\n\n3;4\n\n", TextTableName::Csv, "X", {1, 3}, 0, ';'},
        {"one column with a header and decimal commas", "Diametro\n24,98\n25,01\n", TextTableName::Csv, "1",
         {24.98, 25.01}, 0, 0},
        {"ragged rows of a .csv", "A,B,C\n1,2\n3,4,5\n", TextTableName::Csv, "C", {5}, 1, ','},
        {"signs, exponents and blanks around numbers", "v;w\n -1e3 ;+.5\n2E-2;7\n", TextTableName::Csv, "v",
         {-1000, 0.02}, 0, ';'},
        {"digits as a header's name", "Anno;2024\n1;2\n3;4\n", TextTableName::Csv, "2024", {2, 4}, 0, ';'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextTableRead t = readTextTable(c.text, c.name);
        ASSERT_FALSE(t.refusal) << static_cast<int>(t.refusal.problem);
        EXPECT_EQ(t.separator, c.separator);
        const ColumnFound found = findColumn(t.table, c.column);
        ASSERT_FALSE(found.refusal);
        const ColumnValues v = takeColumn(t.table, {found.column});
        if (c.values.size() >= 2) {
            ASSERT_FALSE(v.refusal) << static_cast<int>(v.refusal.problem);
            EXPECT_EQ(v.values, c.values);
            EXPECT_EQ(v.emptyCells, c.empty);
        } else {
            EXPECT_EQ(v.refusal.problem, Problem::OneValue);
        }
    }
}

TEST(TextTable, AddressesOfCellsAreTheRowsASpreadsheetShows) {
    // Row 4 is the empty line, row 5 the text; a quoted line break keeps its
    // field in one row.
    const std::string text = "Diametro;Nota\n24,98;\"due\nrighe\"\n25,01;x\n\nn.d.;y\n";
    const TextTableRead t = readTextTable(text, TextTableName::Csv);
    ASSERT_FALSE(t.refusal);
    const ColumnValues v = takeColumn(t.table, {0});
    EXPECT_EQ(v.refusal.problem, Problem::TextCell);
    EXPECT_EQ(v.refusal.where, "A5");
    EXPECT_EQ(v.refusal.text, "n.d.");
    EXPECT_TRUE(v.values.empty());  // all or nothing

    const ColumnValues notes = takeColumn(t.table, {1});
    EXPECT_EQ(notes.refusal.where, "B2");
    EXPECT_EQ(notes.refusal.text, "due\nrighe");
}

TEST(TextTable, RefusalsSayWhatCannotBeTold) {
    struct Case {
        const char* what;
        std::string text;
        TextTableName name;
        Problem problem;
        const char* where;
    };
    const Case cases[] = {
        {"both decimal marks", "A;B\n1.5;2,5\n", TextTableName::Csv, Problem::MixedDecimalMarks, "A2"},
        {"both decimal marks in one column", "A\n1.5\n2,5\n", TextTableName::Csv, Problem::MixedDecimalMarks, "A2"},
        {"comma between two whole numbers on every row", "24,98\n25,01\n", TextTableName::Csv,
         Problem::CommaAmbiguous, "A1"},
        {"quotes never closed", "A;B\n1;\"2\n3;4\n", TextTableName::Csv, Problem::UnclosedQuote, ""},
        {"nothing but blanks", " \n\n  \n", TextTableName::Csv, Problem::EmptyTable, ""},
        {"UTF-16", std::string("\xFF\xFE" "A\0;\0B\0\n\0", 10), TextTableName::Csv, Problem::WideText, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextTableRead t = readTextTable(c.text, c.name);
        EXPECT_EQ(t.refusal.problem, c.problem);
        EXPECT_EQ(t.refusal.where, c.where);
    }
    EXPECT_EQ(readTextTable("A;B\n1;\"2\n3;4\n", TextTableName::Csv).refusal.number, 2);  // the row the quotes open
    // A header tells the columns apart: no ambiguity then.
    EXPECT_FALSE(readTextTable("Pezzo,Difetti\n24,98\n25,01\n", TextTableName::Csv).refusal);
}

TEST(TextTable, WhichFilesAreTablesAndWhichArePlainDataFiles) {
    struct Case {
        const char* path;
        std::string text;
        TableFormat format;
    };
    const Case cases[] = {
        {"m.csv", "Pezzo,Diametro\n1,24.98\n", TableFormat::Text},
        {"m.csv", "Diametro\n24,98\n25,01\n", TableFormat::Text},
        {"m.csv", "24,98;1\n25,01;2\n", TableFormat::Text},
        {"m.CSV", "1.00,0.84,1.42\n0.92,0.87,0.74\n", TableFormat::None},  // numbers and commas: a plain file
        {"m.csv", "24,98\n25,01\n", TableFormat::None},                    // left to the decimal-comma question
        {"m.tsv", "1\t2\n3\t4\n", TableFormat::Text},
        {"m.tsv", "1\n2\n", TableFormat::None},
        {"m.txt", "Pezzo;Diametro\n1;24,98\n2;25,01\n", TableFormat::Text},
        {"m.txt", "Pezzo\tDiametro\n1\t24.98\n", TableFormat::Text},
        {"m.txt", "Pezzo,Diametro\n1,24.98\n", TableFormat::None},  // a header and commas: a plain file
        {"m.txt", "1;2\n3;4\n", TableFormat::None},                 // no header
        {"m.txt", "Diametro\n24.98\n25.01\n", TableFormat::None},   // one column: the plain file's header
        {"m.txt", "Pezzo;Diametro\n1;2;3\n", TableFormat::None},    // unequal rows
        {"misure.xlsx", "not even a zip", TableFormat::Xlsx},
        {"misure.ODS", "", TableFormat::Ods},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + ": " + c.text);
        EXPECT_EQ(tableFormat(c.path, c.text), c.format);
    }
    // The examples stay plain data files, read as before.
    for (const char* example : {"/diametro_albero.txt", "/rugosita_ra.csv"}) {
        const std::string path = std::string(ORVA_EXAMPLES_DIR) + example;
        EXPECT_EQ(tableFormat(path, test::fileBytes(path)), TableFormat::None) << example;
    }
}

TEST(TextTable, ColumnsByNameOrNumberAndTheirRefusals) {
    const TextTableRead t = readTextTable("Lotto;Diametro;diametro ;Peso\nA;1;2;3\nB;4;5;6\n", TextTableName::Csv);
    ASSERT_FALSE(t.refusal);
    EXPECT_EQ(findColumn(t.table, "Peso").column, 3);
    EXPECT_EQ(findColumn(t.table, " peso ").column, 3);  // case and blanks at the ends
    EXPECT_EQ(findColumn(t.table, "Diametro").column, 1);  // the exact name before the loose one
    EXPECT_EQ(findColumn(t.table, "2").column, 1);
    EXPECT_EQ(findColumn(t.table, "DIAMETRO").refusal.problem, Problem::ColumnAmbiguous);
    EXPECT_EQ(findColumn(t.table, "DIAMETRO").refusal.names, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(findColumn(t.table, "Altezza").refusal.problem, Problem::ColumnNotFound);
    EXPECT_EQ(findColumn(t.table, "5").refusal.problem, Problem::ColumnOutOfRange);
    EXPECT_EQ(findColumn(t.table, "0").refusal.problem, Problem::ColumnOutOfRange);
    EXPECT_EQ(findColumn(t.table, "Altezza").refusal.names.front(), "«Lotto» (A)");
    EXPECT_EQ(takeColumn(t.table, {0}).refusal.problem, Problem::TextCell);
}

TEST(TextTable, TheColumnOfferedFirstIsTheDataNotACountOfTheParts) {
    const struct {
        const char* text;
        std::int32_t columns;
        std::int32_t offered;
    } cases[] = {
        // A count of the parts (from any start), a date, then the measurements.
        {"Pezzo;Data;Diametro\n1;2026-12-01;25,0004\n2;2026-12-02;25,0050\n3;2026-12-03;24,9990\n", 3, 2},
        {"N.;Diametro\n101;25,1\n102;24,9\n103;25,0\n", 2, 1},
        // Integers that do not count up by one are data.
        {"Difetti;Peso\n3;1,5\n4;2,5\n4;3,5\n", 2, 0},
        {"Difetti;Peso\n3;1,5\n2;2,5\n1;3,5\n", 2, 0},
        // A count with a text in it is not a count; a gap left empty still counts.
        {"Pezzo;Peso\n1;1,5\nn.d.;2,5\n3;3,5\n", 2, 0},
        {"Pezzo;Peso\n1;1,5\n;2,5\n2;3,5\n", 2, 1},
        // Only counts: the first of them; no number at all: none.
        {"Pezzo;Ripetizione\n1;7\n2;8\n", 2, 0},
        {"Lotto;Note\nA;x\nB;y\n", 2, -1},
        // The data beyond the columns looked at are not offered.
        {"Pezzo;Data;Diametro\n1;x;25,1\n2;y;25,2\n", 2, 0},
    };
    for (const auto& c : cases) {
        const TextTableRead t = readTextTable(c.text, TextTableName::Csv);
        ASSERT_FALSE(t.refusal) << c.text;
        EXPECT_EQ(likelyDataColumn(t.table, c.columns), c.offered) << c.text;
    }
}

TEST(TextTable, TheColumnsLimitsAreTheDataFilesLimits) {
    std::string text = "V\n";
    for (int i = 1; i <= 100001; ++i) text += std::to_string(i) + "\n";
    const TextTableRead t = readTextTable(text, TextTableName::Csv);
    ASSERT_FALSE(t.refusal);
    EXPECT_EQ(takeColumn(t.table, {0, 100000}).refusal.problem, Problem::TooManyValues);
    EXPECT_EQ(takeColumn(t.table, {0, 100001}).values.size(), 100001u);

    // The largest magnitude: a value beyond it is refused with its cell,
    // however far beyond (1e999 overflows even 64 bits).
    const TextTableRead big = readTextTable("V\n1\n3.5e38\n-1e999\n", TextTableName::Csv);
    const ColumnValues v = takeColumn(big.table, {0, 100000, 3.4028234663852886e38});
    EXPECT_EQ(v.refusal.problem, Problem::ValueOutOfRange);
    EXPECT_EQ(v.refusal.where, "A3");
    EXPECT_EQ(takeColumn(big.table, {0}).refusal.where, "A4");

    EXPECT_EQ(takeColumn(readTextTable("V;W\n1;\n;2\n", TextTableName::Csv).table, {0}).refusal.problem,
              Problem::OneValue);
    EXPECT_EQ(takeColumn(readTextTable("V;W\n;1\n;2\n", TextTableName::Csv).table, {0}).refusal.problem,
              Problem::NoValue);
}

}  // namespace
}  // namespace orva::sheets
