// The workbook (.xlsx) a user takes the results away in: a sheet of the
// values as read, in 64 bits, and a sheet of the result tables, written
// with libxlsxwriter.
//
// Every text is written as a text cell, never as a formula: a file name or
// a caption that begins with "=" stays those characters. Texts are made
// valid for the workbook's XML (invalid UTF-8 bytes and control characters
// become U+FFFD, and a text longer than a cell holds, 32767 characters, is
// cut). A figure that is not finite is an empty cell. libxlsxwriter writes
// a figure with 16 significant digits, one more than a spreadsheet shows:
// a value that needs all 17 to be told from its neighbours (0.1 + 0.2) may
// read back one unit of its last place away.
//
// The workbook is written to a new file beside `path` and put in its place
// only when complete: a failed export leaves an existing file as it was.
//
// libxlsxwriter is a shared library only, so this folder is a target of its
// own that the statically linked report never links; the window links it,
// and the report hands its workbook to the program orva-xlsx. The library
// is loaded when the first workbook is written, not when the program
// starts: a workbook that cannot be written for want of it is a
// WriteFailed with the loader's reason.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace orva {

// A cell of a result table: empty, a figure, or a text.
using ResultCell = std::variant<std::monostate, double, std::string>;

struct ResultTable {
    std::string title;                         // a bold row above the table
    std::vector<std::string> header;           // bold column headings; may be empty
    std::vector<std::vector<ResultCell>> rows;
};

struct ResultsWorkbook {
    // The names of the two sheets; a workbook of no one data set (the
    // summary of many characteristics) has no values sheet: its name empty.
    std::string valuesSheet;
    std::string resultsSheet;
    std::string valuesHeading; // above the values
    std::vector<double> values;
    // Lines at the top of the results sheet, caption and text (the data
    // file, the date, the version).
    std::vector<std::pair<std::string, std::string>> about;
    std::vector<ResultTable> tables;
};

enum class WorkbookProblem {
    None,
    CannotCreate,  // the folder cannot take a new file
    WriteFailed,   // writing or completing the file failed
};

struct WorkbookWritten {
    WorkbookProblem problem = WorkbookProblem::None;
    std::string detail;  // libxlsxwriter's or the system's description

    explicit operator bool() const { return problem == WorkbookProblem::None; }
};

WorkbookWritten writeResultsWorkbook(const std::string& path, const ResultsWorkbook& workbook);

// A text as a cell may hold it: valid UTF-8 without control characters but
// tab and line feed, at most 32767 characters.
std::string cellSafeText(const std::string& text);

// A sheet's name as a workbook allows it: at most 31 characters, none of
// []:*?/\, not empty.
std::string sheetSafeName(const std::string& name);

}  // namespace orva
