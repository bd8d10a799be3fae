// Text tables: rows of fields separated by a comma, a semicolon or a tab,
// as spreadsheets and measuring machines export them (.csv, .tsv).
//
// The layout is read from the text itself:
// - A field that begins with a double quote (after blanks) runs to the
//   closing quote, across separators and line breaks; "" inside it is one
//   quote. Rows end at LF, CR LF or CR. A UTF-8 byte-order mark is skipped;
//   a text in UTF-16 or UTF-32 is refused.
// - Separator: the first of tab, ";" and "," that stands, outside quotes,
//   the same number of times (at least once) on every non-empty row. A .tsv
//   is always separated by tabs. When none does, a .csv is separated by the
//   first of them found on its first row (rows may then have different
//   lengths), and any other file has one column.
// - Decimal mark: "," when some field is a number written with a comma
//   between digits ("24,98", possible beside a comma separator only inside
//   quotes), "." otherwise. A table with numbers of both kinds ("1.5" and
//   "2,5") is refused: its decimal mark cannot be told.
// - With "," as the separator, a table without a header whose every row is
//   two whole numbers ("24,98") is refused: the comma may separate two
//   columns or be the decimal mark of one.
// - The first row is a header when one of its fields is a text.
#pragma once

#include <string_view>

#include "sheets/refusal.h"
#include "sheets/table.h"

namespace orva::sheets {

// How the file's name says it is laid out.
enum class TextTableName { Csv, Tsv, Other };

struct TextTableRead {
    Table table;
    Refusal refusal;
    char separator = 0;  // 0 for a table of one column
};

TextTableRead readTextTable(std::string_view bytes, TextTableName name);

// Whether a text file is a table rather than a plain data file:
// - a .csv or .tsv whose first non-empty row holds a text (a header), or
//   whose rows hold the same number of semicolons or of tabs;
// - any other file whose first non-empty row holds a text and whose rows
//   hold the same number of semicolons or of tabs.
// Everything else, a .csv of numbers separated by commas and line breaks
// included, is a plain data file.
bool isTextTable(std::string_view bytes, TextTableName name);

}  // namespace orva::sheets
