// The controls of the window "Capacità di processo" (Form9), opened from the
// menu "Analisi". Like the secondary windows' own controls ("Form8.Command1")
// they carry the window's name: "Form9.Text4(0)" is Cp.
#pragma once

#include <string>

namespace orva::capacita {

inline constexpr const char* kWindow = "Form9";
inline constexpr const char* kCaption = "Capacità di processo";

// Text1(i): what the user gives.
enum InputField { kLsl, kUsl, kTarget, kConfidence, kInputs };
// Text2(0): the outcome of the last "Calcola", or why it was refused.
// Text3(i): the data and the two standard deviations.
enum SummaryField { kN, kMean, kSigmaOverall, kSigmaWithin, kSummaries };
// Text4(i): the normal indices and their intervals.
enum IndexField { kCp, kCpInterval, kCpl, kCpu, kCpk, kCpkInterval, kPp, kPpInterval, kPpl, kPpu, kPpk, kPpkInterval, kCpm,
             kIndices };
// Text5(i): parts per million, three rows (below, above, total) for each of
// observed, expected overall and expected within.
enum PpmField { kObservedBelow, kObservedAbove, kObservedTotal, kOverallBelow, kOverallAbove, kOverallTotal,
           kWithinBelow, kWithinAbove, kWithinTotal, kPpms };
// Text6(i): the Anderson–Darling test.
enum NormalityField { kA2, kA2Adjusted, kAdP, kAdVerdict, kNormalities };
// Text7(i): the automatic Johnson fit; Text8(i): the Johnson panel's fit.
enum JohnsonField { kFamily, kEps, kLam, kGam, kEta, kZ, kJohnsonAdP, kJohnsonBelow, kJohnsonAbove, kJohnsonTotal,
               kJohnsonPp, kJohnsonPpk, kJohnsonNote, kJohnsonFields };

inline constexpr const char* kInput = "Text1";
inline constexpr const char* kOutcome = "Text2";
inline constexpr const char* kSummary = "Text3";
inline constexpr const char* kIndexArray = "Text4";
inline constexpr const char* kPpmArray = "Text5";
inline constexpr const char* kNormalityArray = "Text6";
inline constexpr const char* kAutomatic = "Text7";
inline constexpr const char* kPanel = "Text8";

// "Form9.Text4(0)".
std::string field(const char* array, int index);

inline const std::string kCalcola = std::string(kWindow) + ".Command1";
inline const std::string kOutcomeField = std::string(kWindow) + ".Text2(0)";

}  // namespace orva::capacita
