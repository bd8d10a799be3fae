// The Shapiro–Wilk W test of normality for samples of 3 to 50 values
// (Shapiro, S.S. & Wilk, M.B. (1965), "An analysis of variance test for
// normality (complete samples)", Biometrika 52, 591–611): W = b² / S², with
// b the weighted sum of the differences between the i-th largest and the i-th
// smallest value, weighted by the published coefficients a(n-i+1), and S² the
// sum of squared deviations from the mean. A sample is called normal at a level
// when its W reaches the published percentage point of W for that level.
#pragma once

#include <optional>
#include <string>

#include "core/state.h"
#include "tables/dati_test_w.h"

namespace orva {

// The message for a sample size the tables do not cover.
extern const char* const kCampioniW;

// Whether the W test can run for NumDati (3 to 50 values).
bool CampioneAdattoW(const AnalysisState& s);

// b and W for Dati(1..NumDati), on a sorted copy (the shared data keep their
// order). Loads the row of NumDati into `tabelle` (CaricaDatiW) before b is
// formed. Each difference, product and partial sum of b is a 32-bit value; W
// is b² / SommaQuad in 64 bits.
// Faults: SommaQuad = 0 (all values equal: 0 divided by 0).
struct RisultatoW {
    float b = 0;
    double W = 0;
};
RisultatoW StatisticaW(const AnalysisState& s, DatiTestW& tabelle);

// The limit of the level `livello` (per cent) among 99, 98, 95, 90 and 50,
// tried in that order and compared exactly; none for any other level.
std::optional<float> LimiteW(const DatiTestW& tabelle, double livello);

// The levels of the W table, as the panel lists them.
inline constexpr double kLivelliW[] = {99, 98, 95, 90, 50};
// What the panel says, in place of the limit and the verdict, for a level
// that is not one of them.
extern const char* const kLivelloWNonInTabella;

// The verdict: normal when W (in 64 bits) is at least the 32-bit limit;
// NormaleW says it as a value, VerdettoW as the panel's sentence.
bool NormaleW(double w, float limite);
std::string VerdettoW(double w, float limite);

}  // namespace orva
