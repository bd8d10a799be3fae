// Offline generator of the D' table (tables/d_prime_points.inc): for every
// sample size of the table it draws many samples from the standard normal
// distribution, computes D' = T / S of each exactly as the D' panel defines it,
// and writes the empirical percentage points. It is run by hand, at low
// priority, never by the build or the tests:
//
//   nice -n 19 build/orva-dprime-simulation [SAMPLES] > tables/d_prime_points.inc
//
// Reproducible: normal deviates of tools/ziggurat.h, seeded from a fixed seed
// and the sample size.
//
// Each sample is sorted without a full comparison sort: the values are spread
// into n buckets by a cheap increasing approximation of the normal
// distribution function (so about one value falls in each bucket), and the
// buckets are finished by insertion; the result is the exact ascending order.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "tables/d_prime_table.h"
#include "tools/percentage_points.h"
#include "tools/simulation_run.h"
#include "tools/ziggurat.h"

namespace {

constexpr std::uint64_t kSeed = 19710601;  // the month of D'Agostino (1971)
constexpr long kDefaultSamples = 1000000;

// Sorts z ascending: buckets by the logistic approximation of the normal
// distribution function 1/(1 + exp(-1.702 z)) (Haley's constant, within 0.01
// of Φ), then insertion within and across the buckets.
class BucketSorter {
public:
    void sort(std::vector<double>& z) {
        const std::size_t n = z.size();
        start_.assign(n + 1, 0);
        bucket_.resize(n);
        out_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double p = 1.0 / (1.0 + std::exp(-1.702 * z[i]));
            const std::size_t k = std::min(n - 1, static_cast<std::size_t>(p * static_cast<double>(n)));
            bucket_[i] = static_cast<std::uint32_t>(k);
            ++start_[k + 1];
        }
        for (std::size_t k = 0; k < n; ++k) start_[k + 1] += start_[k];
        for (std::size_t i = 0; i < n; ++i) out_[start_[bucket_[i]]++] = z[i];
        for (std::size_t i = 1; i < n; ++i) {
            const double v = out_[i];
            std::size_t j = i;
            for (; j > 0 && out_[j - 1] > v; --j) out_[j] = out_[j - 1];
            out_[j] = v;
        }
        z.swap(out_);
    }

private:
    std::vector<std::uint32_t> start_, bucket_;
    std::vector<double> out_;
};

// D' of one sorted sample: T / S with T = sum of (i - c)·Z(i), c = (n+1)/2,
// and S² the sum of squared deviations from the mean (both in 64 bits).
double dPrime(const std::vector<double>& z) {
    const double n = static_cast<double>(z.size());
    const double c = (n + 1) / 2;
    double t = 0, sum = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        t += (static_cast<double>(i + 1) - c) * z[i];
        sum += z[i];
    }
    const double mean = sum / n;
    double ss = 0;
    for (const double v : z) ss += (v - mean) * (v - mean);
    return t / std::sqrt(ss);
}

}  // namespace

int main(int argc, char** argv) {
    const long samples = orva::tools::samplesArgument(argc, argv, kDefaultSamples, "orva-dprime-simulation");
    if (samples == 0) return 2;
    const auto start = std::chrono::steady_clock::now();
    std::vector<orva::DPrimeRow> rows;
    for (const int n : orva::kDPrimeSampleSizes) {
        orva::tools::Ziggurat normal(orva::tools::seedForSize(kSeed, n));
        BucketSorter sorter;
        std::vector<double> z(static_cast<std::size_t>(n));
        std::vector<double> d(static_cast<std::size_t>(samples));
        for (double& value : d) {
            for (double& v : z) v = normal();
            sorter.sort(z);
            value = dPrime(z);
        }
        orva::DPrimeRow row;
        row.n = n;
        for (std::size_t k = 0; k < orva::kDPrimeProbabilities.size(); ++k)
            std::tie(row.points[k], row.standardErrors[k]) =
                orva::tools::percentagePoint(d, orva::kDPrimeProbabilities[k]);
        rows.push_back(row);
        std::fprintf(stderr, "n = %d fatto\n", n);
    }

    orva::tools::printPreamble("tools/d_prime_simulation.cpp", samples, kSeed, orva::tools::secondsSince(start),
                               "n, the points for P = 0.005 ... 0.995, their standard errors", "DPrimeRow");
    for (const orva::DPrimeRow& row : rows) {
        std::printf("    {%d, {", row.n);
        for (std::size_t k = 0; k < row.points.size(); ++k) std::printf("%s%.3f", k ? ", " : "", row.points[k]);
        std::printf("},\n     {");
        for (std::size_t k = 0; k < row.points.size(); ++k)
            std::printf("%s%.3f", k ? ", " : "", row.standardErrors[k]);
        std::printf("}},\n");
    }
    std::printf("};\n");
    return 0;
}
