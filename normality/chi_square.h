// The chi-square goodness-of-fit test of the data against the normal
// distribution with the sample's own mean and standard deviation, at the 95%
// level: class limits, expected class probabilities by numerical integration
// of the normal density, statistic, degrees of freedom and verdict.
//
// The panel's Start button (OrvaApp::Command1_Click) calls these in the order
// LimitiClassi, ProbabilitaClassi, StatisticaChi2, after it has allocated
// LimClasse and ProbClasse for NumClassi classes and run Frequenze.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/state.h"

namespace orva {

// LimiteChi2(df): the critical value at the 95% level for df = 0..30, and 0
// for any other df (no entry); the verdict uses it from df = 1 on. For df = 1..30 these are the upper 5% points of
// the chi-square distribution (Abramowitz & Stegun, Handbook of Mathematical
// Functions, table 26.8) to three significant figures, as the panel has
// always listed them (7.82 at df = 3, where the point is 7.815); df = 0 has no
// chi-square distribution and keeps the panel's own value 1.3.
double LimiteChi2(std::int16_t df);

// The degrees of freedom of the test: NumClassi - 2, as a 16-bit integer.
// Faults: NumClassi below -32766 (overflow).
std::int16_t GradiLiberta(const AnalysisState& s);

// LimClasse(J) = Ampiezza / NumClassi * J + ValMin for J = 1..NumClassi, in
// this order and rounded to 32 bits: the upper limit of class J, the last one
// being the maximum. LimClasse must already have indexes 0..NumClassi.
void LimitiClassi(AnalysisState& s);

// The expected probability of every class, ProbClasse(1..NumClassi), by the
// rectangle rule on the grid x = ValMedio - 5·DevStd + k·h while x does not
// exceed ValMedio + 5·DevStd, with h = DevStd/2000 rounded to 32 bits (about
// 20001 abscissae). Each abscissa adds h·f(x) to the running class sum; the
// class is closed, and the next one opened, after the last abscissa whose
// 32-bit value lies below the class's upper limit; the last class takes
// everything up to +5 standard deviations. Class 1 starts at -5 standard
// deviations. The class index advances by at most one per abscissa and only
// while the abscissa lies below the current class limit, so a class that lies
// wholly below -5 standard deviations stops the advance for good.
// Uses Passo (h), X and Y (last abscissa and density) as working fields.
// The densities are worked out ahead on the processor's cores; the sums run
// in the walk's order, so the figures and the faults are the walk's own.
// Returns T, the integral of the density over the whole grid.
// Faults: DevStd = 0 (division by zero in the density), NumClassi < 1 (index
// out of range at LimClasse(1)), an abscissa beyond the 32-bit range.
double ProbabilitaClassi(AnalysisState& s);

// Zero guard (a probability of exactly 0 becomes 1e-8, so that no class
// divides by zero), normalisation of ProbClasse by T, and the statistic
// chi2 = sum over J of (Freq(J) - ProbClasse(J)·N)² / (ProbClasse(J)·N).
double StatisticaChi2(AnalysisState& s, double totale);

// The verdict for the statistic and the degrees of freedom:
//  - df > 30: the sentence that sends the user to the table;
//  - df < 1 (fewer than 3 classes): the sentence that the test does not
//    apply; with no degree of freedom left there is no test to pass (1 class
//    would always give 0, and df 0 has no chi-square distribution);
//  - otherwise chi2 <= LimiteChi2(df): the data pass as normal;
//  - otherwise: they fail.
// A statistic exactly equal to the critical value is not beyond it, so it
// passes (the usual rule rejects only when chi2 exceeds the critical value).
std::string VerdettoChi2(double chi2, std::int16_t df);

// The verdict as a value: the critical value it compares the statistic with
// (LimiteChi2(df) for df = 1..30), and whether the data pass as normal; none
// where the panel gives no verdict (df < 1 or df > 30).
std::optional<double> CriticoChi2(std::int16_t df);
std::optional<bool> NormaleChi2(double chi2, std::int16_t df);

// The small-sample warning, appended to the verdict in two pieces when
// NumDati < 100.
extern const char* const kAvvisoChi2Parte1;
extern const char* const kAvvisoChi2Parte2;
bool AvvisoPochiDati(const AnalysisState& s);

}  // namespace orva
