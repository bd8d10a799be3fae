// The table of specification limits of many characteristics: a CSV file
// whose first line is the header `name,lsl,usl,target` and whose every other
// line gives one characteristic's limits by its name.
//
// - Fields are separated by commas; a field may be enclosed in double
//   quotes (RFC 4180), inside which a comma is text and "" is one quote.
//   Lines end with LF or CR LF; a UTF-8 byte-order mark counts for nothing;
//   empty lines are skipped; blanks around a field are not part of it.
// - The header names its columns in any order, each once: `name`, `lsl` and
//   `usl` must be there, `target` may be; no other column is taken, so that
//   a misspelt one is not silently ignored.
// - An empty cell is a limit not given; a number is written as in the
//   capability window's fields ("." as decimal point). A line with fewer
//   cells than the header has its last cells empty.
//
// What is wrong with one line (a cell that is not a number, more cells than
// the header) belongs to the characteristic it names, and so does a name
// given on more than one line: that characteristic is refused with it and
// every other goes on. What is wrong with the table as a whole (it cannot be
// read, it has no header of that form, a quote is never closed) refuses the
// table.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "capability/normal_capability.h"

namespace orva {

// What is wrong with the table as a whole.
enum class LimitsTableFault {
    None,
    CannotOpen,     // missing, a folder, not readable
    TooLarge,       // larger than a data file may be
    NoHeader,       // empty, or its first line is not a header of that form
    UnclosedQuote,  // a quoted field never closed
};

// What is wrong with one line.
struct LimitsLineFault {
    enum class Kind { None, NotANumber, TooManyCells } kind = Kind::None;
    std::string column;  // "lsl", "usl" or "target", for NotANumber
    std::string text;    // the cell as written, for NotANumber
};

struct LimitsLine {
    long line = 0;  // its line number in the file, from 1 for the header
    CapabilityLimits limits;
    LimitsLineFault fault;
};

struct LimitsTable {
    LimitsTableFault fault = LimitsTableFault::None;
    long faultLine = 0;  // where the table fault was met
    std::map<std::string, std::vector<LimitsLine>> byName;
};

LimitsTable parseLimitsTable(std::string_view text);
// Reads and parses the file; refuses one larger than kMaxDataFileBytes.
LimitsTable readLimitsTable(const std::string& path);

// The limits of one characteristic, or why it has none.
struct LimitsLookup {
    enum class Outcome { Found, Missing, Duplicated, BadLine } outcome = Outcome::Found;
    CapabilityLimits limits;   // Found
    std::vector<long> lines;   // Duplicated: every line that names it; BadLine: its line
    LimitsLineFault fault;     // BadLine
};

LimitsLookup lookUpLimits(const LimitsTable& table, const std::string& name);

}  // namespace orva
