// A table of result rows that an analysis shows in its window (one row per
// characteristic of a summary, one per candidate of a ranking): the captions
// of its columns and each row's cells as shown, with the number a cell
// stands for, so that the window sorts by value rather than by text, and a
// tone for a cell that gives a verdict. The window shows it through the
// result windows' table view (ResultWindow::rowsView).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orva {

struct RowCell {
    // How a verdict reads at a glance: good, to watch, bad.
    enum class Tone { Plain, Good, Warning, Bad };

    std::string text;
    std::optional<double> number;  // none: sorts by its text, after every cell that has one
    Tone tone = Tone::Plain;
};

struct ResultRows {
    std::vector<std::string> columns;
    std::vector<std::vector<RowCell>> rows;  // each as many cells as columns
};

}  // namespace orva
