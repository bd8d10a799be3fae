// Percentage points of D' = T / S for samples from a normal population, the
// statistic of the D' panel (D'Agostino, R.B. (1971), "An omnibus test of
// normality for moderate and large size samples", Biometrika 58, 341-348, in
// the form of ANSI N15.15-1974): T = sum of (i - (n+1)/2)·Z(i) over the sorted
// values, S the square root of the sum of squared deviations from the mean.
//
// The points come from a Monte Carlo simulation of this program's own,
// tools/d_prime_simulation.cpp, run offline with a fixed seed; its output is
// committed as tables/d_prime_points.inc and read here. The point for P is the
// value that D' falls below with probability P.
#pragma once

#include <array>
#include <span>

#include "tables/simulated_table.h"

namespace orva {

// The probabilities of the table's columns, lower tail first.
inline constexpr std::array<double, 10> kDPrimeProbabilities = {0.005, 0.01, 0.025, 0.05, 0.10,
                                                               0.90,  0.95, 0.975, 0.99, 0.995};

// The sample sizes of the table's rows, dense enough to interpolate linearly:
// every 10 from 50 to 100, every 50 to 1000, every 100 to 2000.
inline constexpr std::array<int, 34> kDPrimeSampleSizes = {
    50,  60,  70,  80,  90,  100, 150, 200,  250,  300,  350,  400,  450,  500,  550,  600,  650,
    700, 750, 800, 850, 900, 950, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};

struct DPrimeRow {
    int n = 0;
    std::array<double, 10> points{};          // by kDPrimeProbabilities
    std::array<double, 10> standardErrors{};  // of the simulation, for each point
};

// The rows of the table, one per kDPrimeSampleSizes entry, in that order.
std::span<const DPrimeRow> dPrimeTable();
SimulationInfo dPrimeSimulation();

}  // namespace orva
