// Tables kept in archives: a workbook (.xlsx, Office Open XML, ECMA-376
// Part 1, SpreadsheetML) and a spreadsheet (.ods, OpenDocument 1.2, Part 1,
// section 9 "Tables").
//
// Both are ZIP archives of XML parts (sheets/zip_archive.h refuses one that
// unpacks to more than 256 MiB before unpacking it). The cells are read as
// the writing program stored them: a number is the value it stored, a
// formula's cached result is read as it stands and a formula is never
// evaluated; a cell of text, a truth value, a date or an error ("#N/A") is
// a text, and refused where a column of numbers is taken.
//
// Workbook: the first worksheet (or the one named) in the order of
// xl/workbook.xml, found through the package's relationships; cells of
// shared strings, inline strings, numbers, truth values, errors and dates.
// Spreadsheet: the first table:table (or the one named) of content.xml;
// rows and cells repeated (table:number-rows-repeated,
// table:number-columns-repeated) count as often as they are repeated, within
// the table's limit of filled cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/refusal.h"
#include "sheets/table.h"

namespace orva::sheets {

struct SheetRead {
    Table table;
    Refusal refusal;
    std::string sheet;                // the name of the sheet read
    std::vector<std::string> sheets;  // every sheet's name, in order
};

// `sheet`: the name of the sheet to read; empty for the first.
SheetRead readXlsx(std::string_view bytes, std::string_view sheet = {});
SheetRead readOds(std::string_view bytes, std::string_view sheet = {});

// For the readers: the sheet asked for among `read.sheets`, named in
// `read.sheet`; nothing, with the refusal set (NoSheet, SheetNotFound), when
// there is none or none of that name.
std::optional<std::size_t> pickSheet(SheetRead& read, std::string_view wanted);
// For the readers: the table read, refused when it holds no cell.
void keepTable(SheetRead& read, Table table);

// The sheet named `wanted` among `names`: its exact name, else the one name
// that differs from it only in the case of its letters (as spreadsheets
// compare sheet names); the first when `wanted` is empty.
std::optional<std::size_t> chooseSheet(const std::vector<std::string>& names, std::string_view wanted);

}  // namespace orva::sheets
