// The tables for fitting a Johnson SU distribution, by β2 (rows) and √β1
// (columns), for the reference window "Johnson_SU": pages 1 to 4 give γ,
// pages 5 to 8 η, each computed by RisolviSU (johnson/su_solver.h).
//
// The four pages of each parameter continue one another: pages 1 and 2 hold
// √β1 from 0.0 to 1.0, pages 3 and 4 from 1.1 to 2.0; pages 1 and 3 hold β2
// from 3.1 to 9.0, pages 2 and 4 from 9.5 to 100 (pages 5 to 8 likewise for
// η). γ is given for a positive √β1, a distribution skewed to the right, where
// it is negative; for a negative √β1 it changes sign, η stays the same. Cells
// outside the SU region (on or below the log-normal line) are empty, and rows
// without any SU cell are left out.
#pragma once

#include <optional>
#include <vector>

namespace orva {

struct SuTablePage {
    int number = 0;     // 1..8
    bool eta = false;   // pages 5..8
    int first = 0;      // the parameter's first page (1 or 5), for the page numbers of the group
    std::vector<double> radiciBeta1;  // column heads
    std::vector<double> beta2;        // row heads
    std::vector<std::vector<std::optional<double>>> values;  // [row][column]
};

// Page `number` (1..8) of the SU tables, computed afresh.
SuTablePage suTablePage(int number);

}  // namespace orva
