// The names of the controls of the confidence-limit panel (Frame11). Each is
// declared once, with its caption, place, handlers and fault context, in
// app/catalogue.cpp.
#pragma once

namespace orva::limits {

inline constexpr const char* kFrame = "Frame11";
inline constexpr const char* kNormal = "Command6";   // the normal case
inline constexpr const char* kJohnson = "Command7";  // the symmetric Johnson case
inline constexpr const char* kFields = "Text9";
inline constexpr const char* kConfidence = "Text9(0)";  // the confidence level, %
inline constexpr const char* kMean = "Text9(1)";
inline constexpr const char* kMeanLower = "Text9(2)";  // the limits of the mean
inline constexpr const char* kMeanUpper = "Text9(3)";
inline constexpr const char* kSd = "Text9(4)";
inline constexpr const char* kSdMax = "Text9(5)";  // the upper limit of the standard deviation
inline constexpr const char* kCount = "Text9(6)";
inline constexpr const char* kLsl = "Text9(7)";
inline constexpr const char* kUsl = "Text9(8)";
inline constexpr const char* kPopulation = "Text9(9)";  // the share of the population within the limits, %
inline constexpr const char* kTwoSidedLower = "Text9(10)";
inline constexpr const char* kTwoSidedUpper = "Text9(11)";
inline constexpr const char* kBelow = "Text9(12)";  // shares outside the specification limits, %
inline constexpr const char* kAbove = "Text9(13)";
inline constexpr const char* kOutcome = "Text9(14)";  // the sentence that sums up, or why no run
inline constexpr const char* kOneSidedLower = "Text9(15)";
inline constexpr const char* kOneSidedUpper = "Text9(16)";
inline constexpr const char* kBeta1 = "Text9(17)";
inline constexpr const char* kBeta2 = "Text9(18)";
inline constexpr const char* kEps = "Text9(19)";
inline constexpr const char* kLam = "Text9(20)";
inline constexpr const char* kGam = "Text9(21)";
inline constexpr const char* kEta = "Text9(22)";
inline constexpr const char* kChart = "Check5";     // "Grafica le distribuzioni"
inline constexpr const char* kMargin = "HScroll2";  // the chart's margin
// Beside the panel: which tests on these data rejected normality; hidden
// while none has (app/panel_conveniences.cpp).
inline constexpr const char* kNormalityNote = "Frame11.normalita";

// Captions.
inline constexpr const char* kConfidenceCaption = "Label14(5)";
inline constexpr const char* kPopulationCaption = "Label14(8)";
inline constexpr const char* kMeanCaption = "Label14(1)";
inline constexpr const char* kMeanRangeCaption = "Label14(6)";
inline constexpr const char* kCountCaption = "Label14(0)";
inline constexpr const char* kSdCaption = "Label14(2)";
inline constexpr const char* kSdMaxCaption = "Label14(7)";
inline constexpr const char* kJohnsonChoice = "Label14(23)";  // "Distribuzione Johnson scelta:" and the family
inline constexpr const char* kBeta1Caption = "Label14(17)";
inline constexpr const char* kBeta2Caption = "Label14(18)";
inline constexpr const char* kEpsCaption = "Label14(19)";
inline constexpr const char* kLamCaption = "Label14(21)";
inline constexpr const char* kGamCaption = "Label14(20)";
inline constexpr const char* kEtaCaption = "Label14(22)";
inline constexpr const char* kTwoSidedCaption = "Label14(13)";
inline constexpr const char* kTwoSidedLowerCaption = "Label14(9)";
inline constexpr const char* kTwoSidedUpperCaption = "Label14(10)";
inline constexpr const char* kOneSidedCaption = "Label14(14)";
inline constexpr const char* kOneSidedLowerCaption = "Label14(15)";
inline constexpr const char* kOneSidedUpperCaption = "Label14(16)";
inline constexpr const char* kLslCaption = "Label14(3)";
inline constexpr const char* kUslCaption = "Label14(4)";
inline constexpr const char* kOutsideCaption = "Label14(11)";
inline constexpr const char* kOutsideColumns = "Label14(12)";  // "Inferiore   Superiore"

}  // namespace orva::limits
