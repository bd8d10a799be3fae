// The sum of A² needs ln Φ(u) and ln Φ(−u) for every value, and the Johnson
// search needs that sum for a hundred transformations of 100000 values: ten
// million pairs of logarithms of the normal distribution function, too slow
// by libm's erfc and log. Instead ln Φ is a table of quintic pieces on
// [−40, 40], 32 to the unit, each the Hermite interpolant of ln Φ and its
// first two derivatives at the ends of its cell (exact to about 1e-15 of the
// value: the error of a quintic Hermite piece is below h⁶/46080 times the
// sixth derivative). Because the values are sorted, u grows along the sum and
// the values fall into runs that share one cell; within a run the piece's
// coefficients are constants and the loop is plain arithmetic on four values
// at a time. ln Φ(−u) comes from the mirror cell of the same table. Values
// beyond ±40 standard deviations take the scalar logPhi.
#include "capability/anderson_darling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "capability/simd.h"

namespace orva {

namespace {

constexpr double kTableLow = -40;
constexpr double kTableHigh = 40;
constexpr int kCellsPerUnit = 32;
constexpr double kCell = 1.0 / kCellsPerUnit;
constexpr int kCells = static_cast<int>((kTableHigh - kTableLow) * kCellsPerUnit);

const double kLogSqrt2Pi = 0.5 * std::log(2 * std::numbers::pi);

// ln Φ(lo + t/32) = c0 + c1·t + … + c5·t⁵ for t in [0, 1].
using Piece = std::array<double, 6>;

// The quintic with value f, slope d and curvature s (per unit of t) at t = 0
// and at t = 1, in powers of t.
Piece hermite(double f0, double d0, double s0, double f1, double d1, double s1) {
    const double a = f1 - f0 - d0 - s0 / 2;
    const double b = d1 - d0 - s0;
    const double c = s1 - s0;
    return {f0, d0, s0 / 2, 10 * a - 4 * b + c / 2, -15 * a + 7 * b - c, 6 * a - 3 * b + c / 2};
}

const std::vector<Piece>& logPhiPieces() {
    static const std::vector<Piece> pieces = [] {
        // At each node: ln Φ, its derivative r = φ/Φ, and r' = −r·(u + r);
        // the derivatives scaled to the cell's width.
        std::vector<double> f(kCells + 1), d(kCells + 1), s(kCells + 1);
        for (int k = 0; k <= kCells; ++k) {
            const double u = kTableLow + k * kCell;
            f[k] = logPhi(u);
            const double r = std::exp(-0.5 * u * u - kLogSqrt2Pi - f[k]);
            d[k] = r * kCell;
            s[k] = -r * (u + r) * kCell * kCell;
        }
        std::vector<Piece> out(kCells);
        for (int k = 0; k < kCells; ++k) out[k] = hermite(f[k], d[k], s[k], f[k + 1], d[k + 1], s[k + 1]);
        return out;
    }();
    return pieces;
}

}  // namespace

double logPhi(double u) {
    if (u >= 0) return std::log1p(-0.5 * std::erfc(u / std::numbers::sqrt2));
    if (u >= -37) return std::log(0.5 * std::erfc(-u / std::numbers::sqrt2));
    // Φ(u) = φ(u)/|u| · (1 − 1/u² + 3/u⁴ − 15/u⁶ + …); at |u| ≥ 37 the terms
    // after 10395/u¹² are below 1e-17.
    const double t = 1 / (u * u);
    const double series = 1 + t * (-1 + t * (3 + t * (-15 + t * (105 + t * (-945 + t * 10395)))));
    return -0.5 * u * u - std::log(-u) - kLogSqrt2Pi + std::log(series);
}

namespace detail {

// Σ over i = 0..n−1 of (2i + 1)·ln Φ(u_i) + (2(n − i) − 1)·ln Φ(−u_i), with
// u_i = (w_i − mean)·inverseSd ascending.
ORVA_VECTOR_CLONES double andersonDarlingSum(const double* w, long n, double mean, double inverseSd) {
    using simd::V4;
    const std::vector<Piece>& pieces = logPhiPieces();
    const double twoN = 2.0 * n;
    auto u = [&](long i) { return (w[i] - mean) * inverseSd; };

    double total = 0;
    V4 acc;
    simd::splat(acc, 0.0);
    long i = 0;
    while (i < n) {
        const double ui = u(i);
        if (!(ui >= kTableLow && ui < kTableHigh)) {
            total += (2.0 * i + 1) * logPhi(ui) + (twoN - 2.0 * i - 1) * logPhi(-ui);
            ++i;
            continue;
        }
        const int cell = std::min(static_cast<int>((ui - kTableLow) * kCellsPerUnit), kCells - 1);
        const double cellLow = kTableLow + cell * kCell;
        const double cellHigh = cellLow + kCell;
        // The run ends at the first value that reaches the next cell: a
        // galloping search from i, then bisection of the last stride.
        long below = i, step = 1;
        while (below + step < n && u(below + step) < cellHigh) {
            below += step;
            step *= 2;
        }
        long lo = below + 1, hi = std::min(n, below + step);
        while (lo < hi) {
            const long mid = lo + (hi - lo) / 2;
            if (u(mid) >= cellHigh) hi = mid;
            else lo = mid + 1;
        }
        const long end = lo;

        // ln Φ(u) from this cell at t, ln Φ(−u) from the mirror cell at 1 − t.
        const Piece& p = pieces[static_cast<std::size_t>(cell)];
        const Piece& q = pieces[static_cast<std::size_t>(kCells - 1 - cell)];
        long k = i;
        // t = (u − cellLow)·32 as one product and one sum; the weights 2k + 1
        // and 2n − 2k − 1 of the four values, moved on by 8 each step.
        const double tScale = inverseSd * kCellsPerUnit;
        const double tOffset = -(mean * inverseSd + cellLow) * kCellsPerUnit;
        const double k0 = static_cast<double>(k);
        V4 lowWeight = V4{2 * k0 + 1, 2 * k0 + 3, 2 * k0 + 5, 2 * k0 + 7};
        V4 highWeight = twoN - lowWeight;
        for (; k + 4 <= end; k += 4) {
            V4 wk;
            simd::load(wk, w + k);
            const V4 t = wk * tScale + tOffset;
            const V4 s = 1.0 - t;
            const V4 f = p[0] + t * (p[1] + t * (p[2] + t * (p[3] + t * (p[4] + t * p[5]))));
            const V4 g = q[0] + s * (q[1] + s * (q[2] + s * (q[3] + s * (q[4] + s * q[5]))));
            acc += lowWeight * f + highWeight * g;
            lowWeight += 8.0;
            highWeight -= 8.0;
        }
        for (; k < end; ++k) {
            const double t = (u(k) - cellLow) * kCellsPerUnit;
            const double s = 1.0 - t;
            const double f = p[0] + t * (p[1] + t * (p[2] + t * (p[3] + t * (p[4] + t * p[5]))));
            const double g = q[0] + s * (q[1] + s * (q[2] + s * (q[3] + s * (q[4] + s * q[5]))));
            total += (2.0 * k + 1) * f + (twoN - 2.0 * k - 1) * g;
        }
        i = end;
    }
    return total + simd::sum(acc);
}

}  // namespace detail

double andersonDarlingA2(std::span<const double> sortedW, double mean, double sd) {
    const long n = static_cast<long>(sortedW.size());
    return -n - detail::andersonDarlingSum(sortedW.data(), n, mean, 1 / sd) / n;
}

double andersonDarlingAdjusted(double a2, long n) {
    const double nd = static_cast<double>(n);
    return a2 * (1 + 0.75 / nd + 2.25 / (nd * nd));
}

double andersonDarlingP(double a) {
    if (a < 0.2) return 1 - std::exp(-13.436 + 101.14 * a - 223.73 * a * a);
    if (a < 0.34) return 1 - std::exp(-8.318 + 42.796 * a - 59.938 * a * a);
    if (a < 0.6) return std::exp(0.9177 - 4.279 * a - 1.38 * a * a);
    a = std::min(a, 10.0);
    return std::exp(1.2937 - 5.709 * a + 0.0186 * a * a);
}

namespace detail {

// The sum of the values and then the sum of their squared deviations from
// the mean, four lanes at a time.
ORVA_VECTOR_CLONES void meanSd(const double* x, long n, double* mean, double* sd) {
    using simd::V4;
    V4 acc;
    simd::splat(acc, 0.0);
    long i = 0;
    for (; i + 4 <= n; i += 4) {
        V4 v;
        simd::load(v, x + i);
        acc += v;
    }
    double sum = simd::sum(acc);
    for (; i < n; ++i) sum += x[i];
    const double m = sum / static_cast<double>(n);
    simd::splat(acc, 0.0);
    for (i = 0; i + 4 <= n; i += 4) {
        V4 v;
        simd::load(v, x + i);
        const V4 d = v - m;
        acc += d * d;
    }
    double squares = simd::sum(acc);
    for (; i < n; ++i) squares += (x[i] - m) * (x[i] - m);
    *mean = m;
    *sd = std::sqrt(squares / static_cast<double>(n - 1));
}

}  // namespace detail

MeanSd meanSd(std::span<const double> values) {
    MeanSd r;
    detail::meanSd(values.data(), static_cast<long>(values.size()), &r.mean, &r.sd);
    return r;
}

AndersonDarling andersonDarling(std::span<const double> sorted) {
    const MeanSd m = meanSd(sorted);
    AndersonDarling r;
    r.A2 = andersonDarlingA2(sorted, m.mean, m.sd);
    r.A2adjusted = andersonDarlingAdjusted(r.A2, static_cast<long>(sorted.size()));
    r.p = andersonDarlingP(r.A2adjusted);
    return r;
}

}  // namespace orva
