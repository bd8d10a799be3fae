// The programs of ORVA stand side by side in one folder: orva, orva-window
// (the window), orva-charts (the painter of the report's chart files),
// orva-pdf and orva-xlsx (the writers of the report's document and workbook).
#pragma once

#include <string>
#include <vector>

namespace orva {

// The path of the program `name` in the folder of the running program.
// `argv0` is used where the running program's own path cannot be read.
std::string programBeside(const std::string& name, const char* argv0 = "");

// Runs the program `name` beside this one with `args`, hands it `input` on
// its standard input and waits for it. Returns the empty text when it ended
// with status 0, otherwise why not ("impossibile avviare …", or "" replaced
// by `failed` when it ran and failed).
std::string runBeside(const std::string& name, const std::vector<std::string>& args, const std::string& input,
                      const std::string& failed);

}  // namespace orva
