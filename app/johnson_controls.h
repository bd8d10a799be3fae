// The names of the controls of the Johnson panel (Frame7) and of its three
// fitting sub-panels, SB (Frame8), SU (Frame9) and SL (Frame10). Each is
// declared once, with its caption, place, handlers and fault context, in
// app/catalogue.cpp.
#pragma once

namespace orva {

namespace johnson {
inline constexpr const char* kFrame = "Frame7";
inline constexpr const char* kStart = "Command5";
inline constexpr const char* kFields = "Text5";
inline constexpr const char* kCount = "Text5(0)";
inline constexpr const char* kClasses = "Text5(1)";
inline constexpr const char* kLsl = "Text5(2)";
inline constexpr const char* kUsl = "Text5(3)";
inline constexpr const char* kLowerIndex = "Text5(4)";  // the quality indexes
inline constexpr const char* kUpperIndex = "Text5(5)";
inline constexpr const char* kBeta1 = "Text5(6)";
inline constexpr const char* kBeta2 = "Text5(7)";
inline constexpr const char* kChoice = "Text5(8)";  // the family chosen, or why none

// Captions.
inline constexpr const char* kCountCaption = "Label7(0)";
inline constexpr const char* kClassesCaption = "Label7(1)";
inline constexpr const char* kLslCaption = "Label7(2)";
inline constexpr const char* kUslCaption = "Label7(3)";
inline constexpr const char* kLowerIndexCaption = "Label7(4)";
inline constexpr const char* kUpperIndexCaption = "Label7(5)";
inline constexpr const char* kBeta1Caption = "Label7(6)";
inline constexpr const char* kBeta2Caption = "Label7(7)";
inline constexpr const char* kChoiceCaption = "Label7(8)";
inline constexpr const char* kSkewnessFirst = "Label7(9)";  // shown until the skewness analysis ran
}  // namespace johnson

namespace sb {
inline constexpr const char* kFrame = "Frame8";
inline constexpr const char* kFields = "Text6";
inline constexpr const char* kEps = "Text6(0)";
inline constexpr const char* kLam = "Text6(1)";
inline constexpr const char* kEta = "Text6(2)";
inline constexpr const char* kGam = "Text6(3)";
inline constexpr const char* kBelow = "Text6(4)";  // share below the lower specification limit, %
inline constexpr const char* kAbove = "Text6(5)";  // and above the upper one
inline constexpr const char* kFit = "Label9";      // "Calcola e Grafica la Distribuzione"
inline constexpr const char* kEstimate = "Command9";  // "Stima ε e λ", from the values as read
// Why a fit the sub-panel cannot make was refused, or why its shares are not
// shown; empty otherwise. Each sub-panel has one.
inline constexpr const char* kWarning = "Label8(6)";

inline constexpr const char* kEpsCaption = "Label8(0)";
inline constexpr const char* kLamCaption = "Label8(1)";
inline constexpr const char* kEtaCaption = "Label8(2)";
inline constexpr const char* kGamCaption = "Label8(3)";
inline constexpr const char* kBelowCaption = "Label8(4)";
inline constexpr const char* kAboveCaption = "Label8(5)";
}  // namespace sb

namespace su {
inline constexpr const char* kFrame = "Frame9";
inline constexpr const char* kFields = "Text7";
inline constexpr const char* kRootBeta1 = "Text7(0)";  // √β1 and β2, the entries of the tables
inline constexpr const char* kBeta2 = "Text7(1)";
inline constexpr const char* kGam = "Text7(2)";
inline constexpr const char* kEta = "Text7(3)";
inline constexpr const char* kLam = "Text7(4)";
inline constexpr const char* kEps = "Text7(5)";
inline constexpr const char* kBelow = "Text7(6)";
inline constexpr const char* kAbove = "Text7(7)";
inline constexpr const char* kTables = "Check4";  // shows the SU tables
inline constexpr const char* kSolve = "Command8";  // "Calcola γ e η"
inline constexpr const char* kFit = "Label11";
inline constexpr const char* kWarning = "Label10(16)";  // an η that is not positive

inline constexpr const char* kTablesHint = "Label10(3)";
inline constexpr const char* kRootSign = "Label10(0)";
inline constexpr const char* kBeta1Caption = "Label10(1)";
inline constexpr const char* kBeta2Caption = "Label10(2)";
inline constexpr const char* kTablesGam = "Label10(8)";
inline constexpr const char* kTablesEta = "Label10(9)";
inline constexpr const char* kGamCaption = "Label10(4)";
inline constexpr const char* kGamSymbol = "Label10(5)";
inline constexpr const char* kEtaCaption = "Label10(6)";
inline constexpr const char* kEtaSymbol = "Label10(7)";
inline constexpr const char* kLamCaption = "Label10(10)";
inline constexpr const char* kLamSymbol = "Label10(11)";
inline constexpr const char* kEpsCaption = "Label10(12)";
inline constexpr const char* kEpsSymbol = "Label10(13)";
inline constexpr const char* kBelowCaption = "Label10(14)";
inline constexpr const char* kAboveCaption = "Label10(15)";
}  // namespace su

namespace sl {
inline constexpr const char* kFrame = "Frame10";
inline constexpr const char* kFields = "Text8";
inline constexpr const char* kEps = "Text8(0)";
inline constexpr const char* kEta = "Text8(1)";
inline constexpr const char* kGam = "Text8(2)";
inline constexpr const char* kBelow = "Text8(3)";
inline constexpr const char* kAbove = "Text8(4)";
inline constexpr const char* kFit = "Label13";
inline constexpr const char* kWarning = "Label12(8)";

inline constexpr const char* kEpsCaption = "Label12(0)";
inline constexpr const char* kEpsSymbol = "Label12(5)";
inline constexpr const char* kEtaCaption = "Label12(1)";
inline constexpr const char* kEtaSymbol = "Label12(3)";
inline constexpr const char* kGamCaption = "Label12(2)";
inline constexpr const char* kGamSymbol = "Label12(4)";
inline constexpr const char* kBelowCaption = "Label12(6)";
inline constexpr const char* kAboveCaption = "Label12(7)";
}  // namespace sl

}  // namespace orva
