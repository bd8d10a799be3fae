// The headless report: `orva report FILE [options]` runs, without a window,
// what a user does in the main window, through the same handlers, and prints
// what the panels then show.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace orva {

class Forms;

// One panel ("Frame3") in the report's plain-text form: its caption after
// "== ", then each caption and field on screen, as the window shows it, in
// the panel's order; for "Copia risultati".
std::string panelText(const Forms& forms, const std::string& panel);

// Flushes a command's output; when it cannot be written (a full disk, a
// closed pipe, a closed output) says so in one line on `err`, "orva report:
// impossibile scrivere il risultato: <reason>", and returns false.
bool outputWritten(std::ostream& out, std::ostream& err, const std::string& command);

// Runs the report for the arguments after "report". Returns the exit status:
// 0 when the file was loaded, 1 when it was refused, 2 for a usage error.
int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orva
