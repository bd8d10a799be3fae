#include "tables/d_prime_table.h"

namespace orva {

namespace {
#include "tables/d_prime_points.inc"

static_assert(rowsFollowSizes(kSimulatedRows, kDPrimeSampleSizes), "the simulated rows must follow kDPrimeSampleSizes");
}  // namespace

std::span<const DPrimeRow> dPrimeTable() { return kSimulatedRows; }

SimulationInfo dPrimeSimulation() { return {kSimulatedSamples, kSimulationSeed}; }

}  // namespace orva
