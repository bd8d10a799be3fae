#include "tables/moment_points.h"

#include "tables/gamma_values.h"

namespace orva {

namespace {
#include "tables/moment_points.inc"

static_assert(rowsFollowSizes(kSimulatedRows, kMomentSampleSizes), "the simulated rows must follow kMomentSampleSizes");
}  // namespace

std::span<const MomentPointsRow> momentPointsTable() { return kSimulatedRows; }

std::vector<PuntiPannello> puntiTabellaPannello() {
    std::vector<PuntiPannello> points;
    for (const std::int16_t key : kChiaviGamma) {
        GammaValues g;
        g.CaricaGamma(key);
        points.push_back({key, g.LimGamma1[1], g.LimInfGamma2[1], g.LimSupGamma2[1]});
        // The last row reaches to the last size, 1000.
        if (key == kChiaviGamma.back())
            points.push_back({key + g.PassoN, g.LimGamma1[2], g.LimInfGamma2[2], g.LimSupGamma2[2]});
    }
    return points;
}

SimulationInfo momentSimulation() { return {kSimulatedSamples, kSimulationSeed}; }

}  // namespace orva
