#include <array>
#include <cmath>

#include "significance/panel_p_values.h"
#include "tables/d_prime_table.h"

namespace orva {

namespace {

// The points of the table at n, linear in n between the two rows around it.
std::array<double, kDPrimeProbabilities.size()> pointsAt(long n) {
    const std::span<const DPrimeRow> rows = dPrimeTable();
    std::size_t i = 0;
    while (i + 1 < rows.size() && rows[i + 1].n <= n) ++i;
    if (i + 1 == rows.size()) return rows[i].points;
    const DPrimeRow& a = rows[i];
    const DPrimeRow& b = rows[i + 1];
    const double t = static_cast<double>(n - a.n) / (b.n - a.n);
    std::array<double, kDPrimeProbabilities.size()> points{};
    for (std::size_t k = 0; k < points.size(); ++k) points[k] = a.points[k] + t * (b.points[k] - a.points[k]);
    return points;
}

}  // namespace

DPrimeP dPrimeP(double dPrime, long n) {
    if (n < kDPrimeSmallestN || n > kDPrimeLargestN) return {std::nullopt, PMissing::SampleSize};
    if (!std::isfinite(dPrime)) return {std::nullopt, PMissing::NotFinite};
    const auto points = pointsAt(n);
    // The tail probability beyond D' lies between two tabulated ones: the
    // lower tail below the 10% point, the upper above the 90% point. The
    // two-sided p is twice it; a D' on a point counts as inside it.
    double low = 0.20, high = 1;  // between the 10% and the 90% points
    constexpr std::size_t kHalf = kDPrimeProbabilities.size() / 2;
    for (std::size_t k = 0; k < kHalf; ++k) {
        // Lower side: points 0..kHalf-1 have P = 0.005 … 0.10.
        if (dPrime < points[k]) {
            low = k == 0 ? 0 : 2 * kDPrimeProbabilities[k - 1];
            high = 2 * kDPrimeProbabilities[k];
            break;
        }
        // Upper side: point size-1-k has P = 0.995 … 0.90.
        const std::size_t u = kDPrimeProbabilities.size() - 1 - k;
        if (dPrime > points[u]) {
            low = k == 0 ? 0 : 2 * (1 - kDPrimeProbabilities[u + 1]);
            high = 2 * (1 - kDPrimeProbabilities[u]);
            break;
        }
    }
    // Rounded to the tabulated probabilities' own decimals (1 − 0.995 is not 0.005 in binary).
    auto tidy = [](double v) { return std::round(v * 1000) / 1000; };
    DPrimeRange range{tidy(low), tidy(high), tidy(low) >= 0.05};
    return {range};
}

}  // namespace orva
