// The names of the controls of the skewness and kurtosis panel (Frame6).
// Each is declared once, with its caption, place, handlers and fault
// context, in app/catalogue.cpp.
#pragma once

namespace orva::skewness {

inline constexpr const char* kFrame = "Frame6";
inline constexpr const char* kStart = "Command4";
inline constexpr const char* kFields = "Text4";
inline constexpr const char* kCount = "Text4(0)";
inline constexpr const char* kGamma1 = "Text4(1)";
inline constexpr const char* kGamma2 = "Text4(2)";
inline constexpr const char* kLimit1 = "Text4(3)";  // the 1% point of γ1
inline constexpr const char* kLimit2 = "Text4(4)";  // and of γ2
inline constexpr const char* kSymmetry = "Text4(5)";  // the verdicts
inline constexpr const char* kKurtosis = "Text4(6)";
inline constexpr const char* kPlane = "Check2";       // shows the β1–β2 plane
inline constexpr const char* kGammaTable = "Check3";  // shows the table of γ1 and γ2
// The lines beside the verdicts: the p of γ1 and of γ2 (app/panel_conveniences.cpp).
inline constexpr const char* kPGamma1 = "Frame6.p1";
inline constexpr const char* kPGamma2 = "Frame6.p2";

// Captions.
inline constexpr const char* kCountCaption = "Label6(13)";
inline constexpr const char* kGamma1Caption = "Label6(3)";
inline constexpr const char* kBeta1Note = "Label6(7)";
inline constexpr const char* kGamma2Caption = "Label6(4)";
inline constexpr const char* kBeta2Note = "Label6(8)";
inline constexpr const char* kLimit1Symbol = "Label6(9)";
inline constexpr const char* kLimit1Caption = "Label6(11)";
inline constexpr const char* kLimit2Symbol = "Label6(10)";
inline constexpr const char* kLimit2Caption = "Label6(12)";

}  // namespace orva::skewness
