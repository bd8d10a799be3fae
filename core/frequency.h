// The class table (Frequenze).
#pragma once

#include "core/state.h"

namespace orva {

// Groups Dati(1..NumDati) into NumClassi classes of equal width from ValMin:
// class J spans L(J) <= x < U(J) with the bounds
//   L(J) = ValMin + (J-1)·Ampiezza/NumClassi,  U(J) = ValMin + J·Ampiezza/NumClassi,
// each rounded to a 32-bit float; the last class takes every value at or above
// L(NumClassi). Freq(0) holds the count of classes 1..NumClassi-1, FreqPerc(0)
// stays 0. The bounds are computed once; each value's class is estimated
// from the value and corrected against the rounded bounds, which never
// decrease: the counts are those of testing every value against every class.
// The table of the last call that ran to its end is kept with its inputs
// (AnalysisState::UltimaTabella): a call on the same values, count, classes,
// minimum and range, compared bit for bit, copies it instead of counting.
// Faults: NumClassi < 0 (index range), NumDati = 0 with NumClassi >= 1
// (division by zero), a bound beyond the 32-bit range (overflow).
void Frequenze(AnalysisState& s);

}  // namespace orva
