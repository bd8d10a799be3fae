// The skewness and kurtosis test of the loaded sample: the sample skewness
// γ1 = m3/m2^1.5 and excess kurtosis γ2 = m4/m2² − 3 from the population
// central moments, their 1% critical values interpolated in the gamma table,
// and the two verdicts. The same run gives the point (β1, β2) = (γ1², γ2 + 3)
// of the sample in Pearson's plane, from which the Johnson family is chosen.
//
// γ1 is signed: it is compared by its magnitude with the 1% point of √b1,
// which is what the table holds. (Comparing b1 = γ1² with that point would
// accept a sample whose |γ1| exceeds the limit whenever |γ1| < 1.)
//
// The panel's Start button (OrvaApp::Command4_Click) sets AsimmetriaFatta,
// then calls MomentiCentrali, StatisticheForma, LimitiAl99 (which loads the
// table row) and StatisticheBeta, and writes the verdicts.
#pragma once

#include <optional>
#include <string>

#include "core/state.h"
#include "tables/gamma_values.h"

namespace orva {

// The central moments of Dati(1..NumDati) about ValMedio, population form
// (divisor N): each term d^k/N is added to a 64-bit sum, in data order.
struct Momenti {
    double m2 = 0, m3 = 0, m4 = 0;
};
Momenti MomentiCentrali(const AnalysisState& s);

// Gamma1 = m3/m2^1.5 and Gamma2 = m4/m2² − 3, in 64 bits, stored as 32-bit
// fields. Faults: m2 = 0 (no data, one value, or all values equal) divides by
// zero, and neither field changes.
void StatisticheForma(AnalysisState& s, const Momenti& m);

// Beta1 = γ1² (formed as m3²/m2³ from the 64-bit moments) and Beta2 =
// Gamma2 + 3.
void StatisticheBeta(AnalysisState& s, const Momenti& m);

// The 1% limits at sample size n, interpolated linearly in n within the row
// of the largest key not above n: V(1) + (V(2) − V(1)) / PassoN × (n − NTabella),
// each rounded to 32 bits. Only for 25 < n ≤ 1000; otherwise no row is loaded
// and there are no limits.
struct LimitiGamma {
    float Lim1 = 0;     // γ1
    float LimInf2 = 0;  // γ2, lower (negative)
    float LimSup2 = 0;  // γ2, upper
    // The γ2 limit on the side of the statistic: upper for γ2 ≥ 0.
    float lim2(float gamma2) const { return gamma2 >= 0 ? LimSup2 : LimInf2; }
};
std::optional<LimitiGamma> LimitiAl99(float numDati, GammaValues& tabella);

// The verdicts. Each rejects when the magnitude of its statistic exceeds the
// magnitude of its limit (a statistic equal to its limit is accepted):
// SimmetriaAccettata and CurtosiAccettata say whether the hypothesis (a
// symmetric distribution, no excess kurtosis) stands, the Verdetto routines
// say it in whole sentences. The kurtosis verdict ends with the note that
// sends the user to the tables for the 95% limits.
bool SimmetriaAccettata(float gamma1, float lim1);
bool CurtosiAccettata(float gamma2, double lim2);
std::string VerdettoSimmetria(float gamma1, float lim1);
std::string VerdettoCurtosi(float gamma2, double lim2);

}  // namespace orva
