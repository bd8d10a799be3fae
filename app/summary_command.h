// `orva summary FILES… [options]`: the capability summary of many
// characteristics, one row per file, written as each row is ready, in the
// order of the files (app/summary_rows.h says what a row holds).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace orva {

// Runs the summary for the arguments after "summary". `progressToTerminal`:
// the count of rows done is written to `err` as the work goes (when
// standard error is a terminal). Returns the exit status: 0 when every file
// was read, 1 when some were refused (their rows say why) or the output
// could not be written, 2 for a usage error or a table of limits that
// cannot be used.
int runSummary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progressToTerminal);

// The usage text, in Italian.
std::string summaryUsage();

}  // namespace orva
