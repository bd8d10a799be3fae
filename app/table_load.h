// Data sets from tables and from the clipboard, checked as File, Open checks
// a data file: all or nothing, 2 to 100000 values, each within the 32-bit
// range; refused with one sentence that names the file (or the clipboard)
// and the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data_file.h"
#include "sheets/table_file.h"

namespace orva {

// What File, Open is asked for beyond a file's name.
struct OpenRequest {
    // The column to take, by its header's name or its number from 1 (the
    // report's --column); none: a table of one column gives it, a table of
    // several asks the host.
    std::optional<std::string> column;
    std::string sheet;     // a workbook's or spreadsheet's sheet; empty for the first
    bool asTable = false;  // a text file read as a table even where it looks like a plain file
    // A plain file of numbers with a decimal comma ("24,98" a line): read so
    // (the report's --decimal-comma); otherwise the host asks, and without a
    // host it is refused.
    DecimalComma decimalComma = DecimalComma::Refuse;
};

// A data set taken from a table or the clipboard: the values as a data file
// gives them, and a note for the status bar and the report ("colonna
// «Diametro» (B), 1 cella vuota saltata (la prima: B4)").
struct TableDataSet {
    DataFileResult data;
    std::string note;
};

// The column `column` of `table`, checked; `source` names the file or the
// clipboard in a refusal ('Il file "misure.csv" non è stato caricato: …').
TableDataSet columnDataSet(const sheets::TableRead& table, std::int32_t column, const std::string& source);

// A column copied from a spreadsheet (or any text a file could hold): read
// as a text table separated by tabs, one column of numbers with or without
// its header, blank cells skipped and counted.
TableDataSet clipboardDataSet(std::string_view text);

// The name the clipboard's data set goes by.
inline constexpr const char* kClipboardName = "appunti";

// "è una tabella di 3 colonne («Lotto» (A), …): indicare quale leggere."
std::string severalColumnsSentence(const sheets::Table& table);

}  // namespace orva
