// Percentage points of the sample skewness γ1 = √b1 = m3/m2^1.5 and of the
// sample kurtosis γ2 = b2 − 3 = m4/m2² − 3 (population moments, as the
// skewness and kurtosis panel computes them) for samples from a normal
// population, for the reference window "Tabella Gamma1 e 2".
//
// The points come from a Monte Carlo simulation of this program's own,
// tools/moment_points_simulation.cpp, run offline with a fixed seed; its
// output is committed as tables/moment_points.inc and read here.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "tables/simulated_table.h"

namespace orva {

// The sample sizes of the rows: γ2 is tabulated for all of them, γ1 up to
// kGamma1LargestSize.
inline constexpr std::array<int, 39> kMomentSampleSizes = {
    25,  30,  35,  40,  45,  50,  60,  70,  75,   80,   90,   100,  125,  150,  175,  200,  250,  300,  350,  400,
    450, 500, 600, 700, 750, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
inline constexpr int kGamma1LargestSize = 1000;

struct MomentPointsRow {
    int n = 0;
    // γ1: the values exceeded with probability 0.05 and 0.01. The distribution
    // of γ1 is symmetric about 0, so both tails are pooled: the lower points
    // are these with a minus sign.
    std::array<double, 2> gamma1{};
    std::array<double, 2> gamma1StandardErrors{};
    // γ2: the values it falls below with probability 0.01, 0.05, 0.95, 0.99.
    std::array<double, 4> gamma2{};
    std::array<double, 4> gamma2StandardErrors{};
};

// The 1% points of the table that the skewness and kurtosis panel judges
// with (GammaValues), at each of the 21 sample sizes it holds, 25 to 1000.
struct PuntiPannello {
    int n = 0;
    double gamma1 = 0, lower2 = 0, upper2 = 0;
};
std::vector<PuntiPannello> puntiTabellaPannello();

// One row per kMomentSampleSizes entry, in that order.
std::span<const MomentPointsRow> momentPointsTable();
SimulationInfo momentSimulation();

}  // namespace orva
