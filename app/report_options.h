// The options of `orva report FILE [options]`: what a user would type into
// the panels' fields, and how the report is written.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orva {

struct ReportOptions {
    std::string file;
    bool json = false;
    // A plain file of numbers written with a decimal comma ("24,98" a line)
    // is read so; without it, such a file is refused with a sentence.
    bool decimalComma = false;
    std::optional<std::string> chartDir;
    // Texts typed into the panels' fields, each a number; absent when not given.
    std::optional<std::string> classes, lsl, usl, wLevel;
    std::optional<std::string> sbEps, sbLam, slEps, suGamma, suEta;
    std::optional<std::string> confidence, population;
    // The process capability after the panels, and its target.
    bool capability = false;
    std::optional<std::string> target;
};

// The outcome of reading the arguments: the options, or the exit status with
// what to print (the usage on standard output for --help, status 0; one line
// naming the fault, or the usage when nothing was given, on standard error,
// status 2).
struct ParsedReportOptions {
    std::optional<ReportOptions> options;
    int status = 0;
    std::string message;
};

// `args`: the arguments after "report".
ParsedReportOptions parseReportOptions(const std::vector<std::string>& args);

// The usage text, in Italian.
std::string reportUsage();

}  // namespace orva
