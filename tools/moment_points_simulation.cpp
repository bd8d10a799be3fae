// Offline generator of the γ1 and γ2 table (tables/moment_points.inc): for
// every sample size of the table it draws many samples from the standard
// normal distribution, computes γ1 = m3/m2^1.5 and γ2 = m4/m2² − 3 of each
// with population moments (denominator n), as the skewness and kurtosis panel
// does, and writes the empirical percentage points with their standard
// errors. It is run by hand, at low priority, never by the build or the tests:
//
//   nice -n 19 build/orva-moment-simulation [SAMPLES] > tables/moment_points.inc
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "tables/moment_points.h"
#include "tools/percentage_points.h"
#include "tools/simulation_run.h"
#include "tools/ziggurat.h"

namespace {

constexpr std::uint64_t kSeed = 19830401;  // Anscombe & Glynn (1983)
constexpr long kDefaultSamples = 1000000;

}  // namespace

int main(int argc, char** argv) {
    using orva::tools::percentagePoint;
    const long samples = orva::tools::samplesArgument(argc, argv, kDefaultSamples, "orva-moment-simulation");
    if (samples == 0) return 2;
    const auto start = std::chrono::steady_clock::now();
    std::vector<orva::MomentPointsRow> rows;
    for (const int n : orva::kMomentSampleSizes) {
        orva::tools::Ziggurat normal(orva::tools::seedForSize(kSeed, n));
        std::vector<double> x(static_cast<std::size_t>(n));
        std::vector<double> g1(static_cast<std::size_t>(samples)), g2(static_cast<std::size_t>(samples));
        for (long r = 0; r < samples; ++r) {
            double sum = 0;
            for (double& v : x) sum += v = normal();
            const double mean = sum / n;
            double m2 = 0, m3 = 0, m4 = 0;
            for (const double v : x) {
                const double d = v - mean, d2 = d * d;
                m2 += d2;
                m3 += d2 * d;
                m4 += d2 * d2;
            }
            m2 /= n;
            m3 /= n;
            m4 /= n;
            g1[static_cast<std::size_t>(r)] = m3 / std::pow(m2, 1.5);
            g2[static_cast<std::size_t>(r)] = m4 / (m2 * m2) - 3;
        }
        orva::MomentPointsRow row;
        row.n = n;
        // γ1 is symmetric about 0: the upper P point is the mean of the upper
        // point and of the lower point with its sign changed, whose standard
        // error is that of one tail over √2 (the two tails are nearly
        // independent for small P).
        const double upper[2] = {0.05, 0.01};
        for (int k = 0; k < 2; ++k) {
            const auto [hi, seHi] = percentagePoint(g1, 1 - upper[k]);
            const auto [lo, seLo] = percentagePoint(g1, upper[k]);
            row.gamma1[k] = (hi - lo) / 2;
            row.gamma1StandardErrors[k] = std::hypot(seHi, seLo) / 2;
        }
        const double lower[4] = {0.01, 0.05, 0.95, 0.99};
        for (int k = 0; k < 4; ++k)
            std::tie(row.gamma2[k], row.gamma2StandardErrors[k]) = percentagePoint(g2, lower[k]);
        rows.push_back(row);
        std::fprintf(stderr, "n = %d fatto\n", n);
    }
    orva::tools::printPreamble("tools/moment_points_simulation.cpp", samples, kSeed,
                               orva::tools::secondsSince(start),
                               "n; γ1 upper 5%, 1% and their standard errors; "
                               "γ2 at 0.01, 0.05, 0.95, 0.99 and their standard errors",
                               "MomentPointsRow");
    for (const orva::MomentPointsRow& r : rows) {
        std::printf("    {%d, {%.4f, %.4f}, {%.4f, %.4f},\n", r.n, r.gamma1[0], r.gamma1[1], r.gamma1StandardErrors[0],
                    r.gamma1StandardErrors[1]);
        std::printf("     {%.4f, %.4f, %.4f, %.4f}, {%.4f, %.4f, %.4f, %.4f}},\n", r.gamma2[0], r.gamma2[1],
                    r.gamma2[2], r.gamma2[3], r.gamma2StandardErrors[0], r.gamma2StandardErrors[1],
                    r.gamma2StandardErrors[2], r.gamma2StandardErrors[3]);
    }
    std::printf("};\n");
    return 0;
}
