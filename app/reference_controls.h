// The names of the secondary windows: the chart window and the reference
// windows the panels open, with the page buttons and pages of the Johnson SU
// tables. Their controls are declared in the tables of app/catalogue.cpp.
#pragma once

#include <string>

namespace orva::windows {

inline constexpr const char* kChart = "Form2";        // "Grafici"
inline constexpr const char* kClassTable = "Form3";   // the number of classes for N
inline constexpr const char* kChi2Table = "Form4";    // critical values of chi-square
inline constexpr const char* kDPrimeTable = "Form5";  // critical values of D'
inline constexpr const char* kPlane = "Form6";        // the β1–β2 plane of the distributions
inline constexpr const char* kGammaTable = "Form7";   // the 1% points of γ1 and γ2
inline constexpr const char* kSuTables = "Form8";     // the Johnson SU tables, eight pages

inline constexpr int kSuTablePages = 8;
// The button that shows page `page` (1..8) of the SU tables, "Form8.Command3",
// and the page itself, "Form8.Image3".
std::string suTableButton(int page);
std::string suTablePage(int page);

}  // namespace orva::windows
