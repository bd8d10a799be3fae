// The names of the controls of the three normality panels: chi-square
// (Frame3), W (Frame4) and D' (Frame5). Each is declared once, with its
// caption, place, handlers and fault context, in app/catalogue.cpp.
#pragma once

namespace orva {

namespace chi2 {
inline constexpr const char* kFrame = "Frame3";
inline constexpr const char* kStart = "Command1";
inline constexpr const char* kFields = "Text1";  // the array of the panel's fields
inline constexpr const char* kClasses = "Text1(0)";
inline constexpr const char* kMean = "Text1(1)";
inline constexpr const char* kSd = "Text1(2)";
inline constexpr const char* kMin = "Text1(3)";
inline constexpr const char* kMax = "Text1(4)";
inline constexpr const char* kRange = "Text1(5)";
inline constexpr const char* kCount = "Text1(6)";
inline constexpr const char* kLsl = "Text1(7)";
inline constexpr const char* kUsl = "Text1(8)";
inline constexpr const char* kStatistic = "Text1(9)";
inline constexpr const char* kVerdict = "Text1(10)";
inline constexpr const char* kDf = "Text1(11)";
inline constexpr const char* kCounts = "List2(0)";       // observed count of each class
inline constexpr const char* kPercentages = "List2(1)";  // and its share
inline constexpr const char* kChart = "Check1";          // "Grafico"
inline constexpr const char* kMargin = "HScroll1";       // the histogram's margin in classes
// The line beside the verdict: the p of the statistic (app/panel_conveniences.cpp).
inline constexpr const char* kP = "Frame3.p";
}  // namespace chi2

namespace wtest {
inline constexpr const char* kFrame = "Frame4";
inline constexpr const char* kStart = "Command2";
inline constexpr const char* kFields = "Text2";
inline constexpr const char* kStatistic = "Text2(0)";
inline constexpr const char* kLevel = "Text2(1)";  // the probability level, %
inline constexpr const char* kVerdict = "Text2(2)";
inline constexpr const char* kLimit = "Text2(3)";
inline constexpr const char* kLevels = "Label4(2)";  // the levels the table has
inline constexpr const char* kP = "Frame4.p";        // the line beside the verdict
}  // namespace wtest

namespace dprime {
inline constexpr const char* kFrame = "Frame5";
inline constexpr const char* kStart = "Command3";
inline constexpr const char* kFields = "Text3";
inline constexpr const char* kStatistic = "Text3(0)";
inline constexpr const char* kGuide = "Text3(1)";  // how to read D' against its table
inline constexpr const char* kCount = "Text3(2)";
inline constexpr const char* kP = "Frame5.p";  // the line beside the verdict
}  // namespace dprime

}  // namespace orva
