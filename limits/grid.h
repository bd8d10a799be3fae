// The grids that the shares outside the specification limits sum over.
#pragma once

#include "core/numeric.h"

namespace orva {

// The positions inizio + k·passo, k = 0 .. punti − 1, from inizio towards
// fine (passo > 0 walks up, passo < 0 walks down), up to the last position not
// beyond fine; none when fine lies behind inizio. Each position is formed from
// k in 64 bits, never by repeated addition, so a small step against a large
// position neither drifts nor stalls (a 32-bit position near 100000 stops
// moving at a step of 0.0005), and the count is taken once, before the walk.
// Faults: passo = 0 (division by zero: a walk that would never move).
class Griglia {
public:
    Griglia(double inizio, double passo, double fine);
    double at(long k) const { return inizio_ + static_cast<double>(k) * passo_; }
    long punti() const { return punti_; }

private:
    double inizio_, passo_;
    long punti_;
};

// The first position of the grid inizio, inizio + passo, ... (passo > 0) that
// is not below `da`, to the rounding of 64 bits: inizio itself when `da` lies
// at or below it. A sum that starts there instead of at inizio leaves out only
// the positions below `da`; the phase is taken with fmod, so it holds however
// many steps lie between inizio and `da`.
double PrimoPuntoDa(double inizio, double passo, double da);

}  // namespace orva

