#pragma once

#include <functional>

namespace orva::ui {

// Opens the main window; argv[1], when given, is a data file to load.
// `afterFirstPaint`, when given, runs once the window has painted itself for
// the first time (the benchmark of the start-up ends the program there).
int runWindow(int argc, char** argv, std::function<void()> afterFirstPaint = {});

}  // namespace orva::ui
