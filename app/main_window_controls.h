// The names of the main window's own controls: the window, the data list,
// the main menu, the analysis sub-menu, and the entries of the menu bar.
// Code names a control through these; the names themselves ("Label2(0)")
// are what the window and the report's fields show. The controls are
// declared, each once, in the tables of app/catalogue.cpp.
#pragma once

namespace orva {

namespace mainwin {
inline constexpr const char* kWindow = "Form1";
inline constexpr const char* kDataList = "List1";  // the values, then five summary lines
}  // namespace mainwin

// The main menu (Frame1): headings, and numbered entries that work as buttons.
namespace menu {
inline constexpr const char* kFrame = "Frame1";
inline constexpr const char* kItems = "Label1";  // the array of its labels
inline constexpr const char* kTitle = "Label1(0)";
inline constexpr const char* kHeading = "Label1(1)";
inline constexpr const char* kAnalysisHeading = "Label1(2)";
inline constexpr const char* kAnalysis1 = "Label1(3)";  // shows the analysis sub-menu
inline constexpr const char* kAnalysis2 = "Label1(4)";
inline constexpr const char* kCombinations = "Label1(5)";
inline constexpr const char* kRareEvents = "Label1(6)";
inline constexpr const char* kOptimisation = "Label1(7)";
inline constexpr const char* kCorrelationHeading = "Label1(8)";
inline constexpr const char* kRegressions = "Label1(9)";
inline constexpr const char* kParametric = "Label1(10)";
inline constexpr const char* kCorrelationMatrix = "Label1(11)";
inline constexpr const char* kSystemHeading = "Label1(12)";
inline constexpr const char* kExit = "Label1(13)";
}  // namespace menu

// The analysis sub-menu (Frame2): each entry opens its panel.
namespace submenu {
inline constexpr const char* kFrame = "Frame2";
inline constexpr const char* kItems = "Label2";
inline constexpr const char* kChi2 = "Label2(0)";
inline constexpr const char* kW = "Label2(1)";
inline constexpr const char* kDPrime = "Label2(2)";
inline constexpr const char* kSkewness = "Label2(3)";
inline constexpr const char* kJohnson = "Label2(4)";
inline constexpr const char* kLimits = "Label2(5)";
}  // namespace submenu

// The menu bar's entries: not controls of the catalogue, but the names under
// which the event boundary runs them.
namespace menubar {
inline constexpr const char* kOpen = "Open";
inline constexpr const char* kData = "Data";
inline constexpr const char* kHistogram = "Istogram";
}  // namespace menubar

}  // namespace orva
