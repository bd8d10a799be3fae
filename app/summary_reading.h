// The data of the characteristics of one file, read as File, Open reads and
// checks a data set (a plain data file, or a table's column, all or
// nothing), but with no one to ask which column: a table gives the columns
// named, or, when none is named, every column that holds a cell (its only
// column as the file itself).
#pragma once

#include <string>
#include <vector>

#include "summary/summary.h"

namespace orva {

struct SummaryColumns {
    std::vector<std::string> columns;  // by header or number from 1, as --column takes them; empty: every column
    std::string sheet;                 // a workbook's or spreadsheet's sheet; empty for the first
};

// Thread-safe.
std::vector<CharacteristicData> readCharacteristics(const std::string& path, const SummaryColumns& request);

}  // namespace orva
