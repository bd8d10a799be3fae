// Which files File, Open and the report read as tables, and the reading of
// one from its bytes (core/data_file.h reads the file's bytes, with the same
// checks as a plain data file's).
//
// A table is an .xlsx or .ods file, or a text table (sheets/text_table.h):
// a .csv or .tsv that has a header or semicolons or tabs between its
// columns, or any other text file that has a header and the same number of
// semicolons or of tabs on every row. Everything else is a plain data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheets/refusal.h"
#include "sheets/table.h"

namespace orva::sheets {

enum class TableFormat { None, Text, Xlsx, Ods };

// The format of the file `path` whose bytes are `bytes`; None for a plain
// data file.
TableFormat tableFormat(std::string_view path, std::string_view bytes);

// The format a file is read in when a column is asked for: as tableFormat,
// but a text file is always a text table.
TableFormat tableFormatForColumn(std::string_view path);

struct TableRead {
    Table table;
    Refusal refusal;
    TableFormat format = TableFormat::None;
    std::string sheet;                // the sheet read, of a workbook or spreadsheet
    std::vector<std::string> sheets;  // every sheet's name
};

// `sheet`: the sheet of a workbook or spreadsheet, empty for the first.
TableRead readTable(std::string_view path, std::string_view bytes, TableFormat format, std::string_view sheet = {});

}  // namespace orva::sheets
