// The programs of ORVA stand side by side in one folder: orva, orva-window
// (the window) and orva-charts (the painter of the report's chart files).
#pragma once

#include <string>

namespace orva {

// The path of the program `name` in the folder of the running program.
// `argv0` is used where the running program's own path cannot be read.
std::string programBeside(const std::string& name, const char* argv0 = "");

}  // namespace orva
