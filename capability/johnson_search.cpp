#include "capability/johnson_search.h"

#include <algorithm>
#include <array>
#include <boost/math/distributions/normal.hpp>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <thread>

#include "capability/simd.h"

namespace orva {

double johnsonSearchZ(int step) { return 0.25 + 0.01 * step; }

std::optional<JohnsonQuantileFit> slifkerShapiroFit(std::span<const double> sorted, double z) {
    const boost::math::normal normal;
    std::array<double, 4> x{};  // the quantiles at −3z, −z, z, 3z
    const std::array<double, 4> at{-3 * z, -z, z, 3 * z};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::optional<double> q = sampleQuantile(sorted, boost::math::cdf(normal, at[k]));
        if (!q) return std::nullopt;
        x[k] = *q;
    }
    const double m = x[3] - x[2];
    const double n = x[1] - x[0];
    const double p = x[2] - x[1];
    if (!(m > 0 && n > 0 && p > 0)) return std::nullopt;

    JohnsonQuantileFit fit;
    fit.ratio = m * n / (p * p);
    JohnsonParams& j = fit.params;
    const double centre = (x[2] + x[1]) / 2;
    if (std::abs(fit.ratio - 1) <= kSlTolerance) {
        // SL: z = γ + η·ln(x − ε) from the upper gap m; data with the long
        // tail to the left (m < p < n) are fitted as −x from their lower gap n.
        j.family = JohnsonFamily::SL;
        const bool mirrored = m < p;
        const double r = (mirrored ? n : m) / p;
        if (!(r > 1)) return std::nullopt;  // m = n = p: the normal limit
        const double side = mirrored ? -1.0 : 1.0;
        j.lam = side;
        j.eta = 2 * z / std::log(r);
        j.gam = side * j.eta * std::log((r - 1) / (p * std::sqrt(r)));
        j.eps = side * (side * centre - p / 2 * (r + 1) / (r - 1));
    } else if (fit.ratio > 1) {
        j.family = JohnsonFamily::SU;
        const double mp = m / p, np = n / p;
        j.eta = 2 * z / std::acosh(0.5 * (mp + np));
        j.gam = j.eta * std::asinh((np - mp) / (2 * std::sqrt(mp * np - 1)));
        j.lam = 2 * p * std::sqrt(mp * np - 1) / ((mp + np - 2) * std::sqrt(mp + np + 2));
        j.eps = centre + p * (np - mp) / (2 * (mp + np - 2));
    } else {
        j.family = JohnsonFamily::SB;
        const double pm = p / m, pn = p / n;
        const double a = (1 + pm) * (1 + pn);
        j.eta = z / std::acosh(0.5 * std::sqrt(a));
        j.gam = j.eta * std::asinh((pn - pm) * std::sqrt(a - 4) / (2 * (pm * pn - 1)));
        j.lam = p * std::sqrt((a - 2) * (a - 2) - 4) / (pm * pn - 1);
        j.eps = centre - j.lam / 2 + p * (pn - pm) / (2 * (pm * pn - 1));
    }
    if (!johnsonValid(j)) return std::nullopt;
    return fit;
}

bool coversValues(const JohnsonParams& p, std::span<const double> sorted) {
    // The support is an interval: both extremes inside means every value is.
    return !sorted.empty() && johnsonInSupport(p, sorted.front()) && johnsonInSupport(p, sorted.back());
}

namespace detail {

// g of four values, and the argument its logarithm took.
template <JohnsonFamily F>
ORVA_ALWAYS_INLINE void core(simd::V4& g, simd::V4& arg, const simd::V4& v, double eps, double lam,
                             double inverseLam) {
    using simd::V4;
    using simd::V4i;
    if constexpr (F == JohnsonFamily::SB) {
        arg = (v - eps) / (eps + lam - v);
        simd::log(g, arg);
    } else if constexpr (F == JohnsonFamily::SL) {
        arg = (v - eps) * inverseLam;
        simd::log(g, arg);
        if (lam < 0) g = -g;
    } else {
        // asinh(u) = sign(u)·ln(|u| + √(u² + 1))
        const V4 u = (v - eps) * inverseLam;
        const V4 squarePlusOne = u * u + 1.0;
        const V4 root = V4{std::sqrt(squarePlusOne[0]), std::sqrt(squarePlusOne[1]), std::sqrt(squarePlusOne[2]),
                           std::sqrt(squarePlusOne[3])};
        const V4i negative = u < 0.0;
        arg = __builtin_bit_cast(V4, __builtin_bit_cast(V4i, u) & 0x7FFFFFFFFFFFFFFFLL) + root;
        simd::log(g, arg);
        g = __builtin_bit_cast(V4, __builtin_bit_cast(V4i, g) ^ (negative & INT64_MIN));
    }
}

template <JohnsonFamily F>
ORVA_ALWAYS_INLINE bool cores(double eps, double lam, const double* x, long n, double* w, double reference,
                              double* sum, double* squares) {
    using simd::V4;
    using simd::V4i;
    V4 sums, squareSums, v, arg, g;
    simd::splat(sums, 0.0);
    simd::splat(squareSums, 0.0);
    V4i bad = {0, 0, 0, 0};  // a lane turns −1 where an argument is out of range
    const double inverseLam = 1 / lam;  // a product costs a fraction of a quotient
    long i = 0;
    for (; i + 4 <= n; i += 4) {
        simd::load(v, x + i);
        core<F>(g, arg, v, eps, lam, inverseLam);
        bad |= ~((arg >= DBL_MIN) & (arg <= DBL_MAX));
        simd::store(w + i, g);
        const V4 d = g - reference;
        sums += d;
        squareSums += d * d;
    }
    double tailSum = 0, tailSquares = 0;
    if (i < n) {
        // The last values, padded with the last one.
        double last[4];
        for (long k = 0; k < 4; ++k) last[k] = x[std::min(i + k, n - 1)];
        simd::load(v, last);
        core<F>(g, arg, v, eps, lam, inverseLam);
        bad |= ~((arg >= DBL_MIN) & (arg <= DBL_MAX));
        for (long k = 0; i + k < n; ++k) {
            w[i + k] = g[k];
            const double d = g[k] - reference;
            tailSum += d;
            tailSquares += d * d;
        }
    }
    *sum = simd::sum(sums) + tailSum;
    *squares = simd::sum(squareSums) + tailSquares;
    return !(bad[0] | bad[1] | bad[2] | bad[3]);
}

// w_i = g((x_i − ε)/λ), the transformation without γ and η (johnsonCore), four
// values at a time with the vector logarithm. False when an argument of the
// logarithm is not a positive normal double (a value at the edge of the
// support, or an SU argument whose square overflows): the caller then takes
// the scalar functions. On the way, the sums of w − reference and of its
// square, for the mean and the standard deviation without another pass (a
// reference near the middle keeps the difference of the sums from cancelling).
ORVA_VECTOR_CLONES bool johnsonCores(JohnsonFamily family, double eps, double lam, const double* x, long n, double* w,
                                     double reference, double* sum, double* squares) {
    switch (family) {
        case JohnsonFamily::SB: return cores<JohnsonFamily::SB>(eps, lam, x, n, w, reference, sum, squares);
        case JohnsonFamily::SL: return cores<JohnsonFamily::SL>(eps, lam, x, n, w, reference, sum, squares);
        case JohnsonFamily::SU: return cores<JohnsonFamily::SU>(eps, lam, x, n, w, reference, sum, squares);
    }
    return false;
}

}  // namespace detail

namespace {

// The test of the values transformed by p, with w as the buffer of the
// transformed values.
std::optional<AndersonDarling> transformedTest(const JohnsonParams& p, std::span<const double> sorted, double* w) {
    const long n = static_cast<long>(sorted.size());
    if (!coversValues(p, sorted)) return std::nullopt;
    const std::span<const double> cores(w, static_cast<std::size_t>(n));
    // z = γ + η·g with η > 0: standardising g is standardising z.
    MeanSd m;
    const double reference = johnsonCore(p, sorted[sorted.size() / 2]);
    double sum = 0, squares = 0;
    if (std::isfinite(reference) &&
        detail::johnsonCores(p.family, p.eps, p.lam, sorted.data(), n, w, reference, &sum, &squares)) {
        const double nd = static_cast<double>(n);
        m.mean = reference + sum / nd;
        m.sd = std::sqrt(std::max(0.0, squares - sum * sum / nd) / (nd - 1));
    } else {
        for (long i = 0; i < n; ++i) {
            w[i] = johnsonCore(p, sorted[static_cast<std::size_t>(i)]);
            if (!std::isfinite(w[i])) return std::nullopt;
        }
        m = meanSd(cores);
    }
    if (!(m.sd > 0) || !std::isfinite(m.sd) || !std::isfinite(m.mean)) return std::nullopt;
    AndersonDarling r;
    r.A2 = andersonDarlingA2(cores, m.mean, m.sd);
    r.A2adjusted = andersonDarlingAdjusted(r.A2, n);
    r.p = andersonDarlingP(r.A2adjusted);
    return r;
}

// Whether a is a better fit than b.
bool better(const JohnsonCandidate& a, const JohnsonCandidate& b) {
    if (a.ad.p != b.ad.p) return a.ad.p > b.ad.p;
    if (a.ad.A2adjusted != b.ad.A2adjusted) return a.ad.A2adjusted < b.ad.A2adjusted;
    return a.z < b.z;
}

// Below this many values a second thread costs more than it saves: starting
// one takes about as long as a hundred tests of 2000 values.
constexpr std::size_t kValuesWorthAThread = 2000;

}  // namespace

std::optional<AndersonDarling> andersonDarlingTransformed(const JohnsonParams& p, std::span<const double> sorted) {
    std::vector<double> w(sorted.size());
    return transformedTest(p, sorted, w.data());
}

JohnsonSearchResult searchJohnson(std::span<const double> sorted, const JohnsonSearchOptions& options) {
    std::array<std::optional<JohnsonCandidate>, kJohnsonSearchSteps> found;
    auto work = [&](int first, int stride, double* w) {
        for (int step = first; step < kJohnsonSearchSteps; step += stride) {
            const double z = johnsonSearchZ(step);
            const std::optional<JohnsonQuantileFit> fit = slifkerShapiroFit(sorted, z);
            if (!fit || (options.family && fit->params.family != *options.family)) continue;
            const std::optional<AndersonDarling> ad = transformedTest(fit->params, sorted, w);
            if (ad) found[static_cast<std::size_t>(step)] = JohnsonCandidate{fit->params, z, fit->ratio, *ad};
        }
    };

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threads = options.shareBetweenCores && sorted.size() >= kValuesWorthAThread
                            ? static_cast<int>(std::min(cores, 8u))
                            : 1;
    // Every buffer is taken before any thread starts, so that nothing in the
    // threads can fail.
    std::vector<std::vector<double>> buffers(static_cast<std::size_t>(threads), std::vector<double>(sorted.size()));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work, t, threads, buffers[static_cast<std::size_t>(t)].data());
    work(0, threads, buffers[0].data());
    for (std::thread& h : helpers) h.join();

    JohnsonSearchResult result;
    for (const std::optional<JohnsonCandidate>& c : found) {
        if (!c) continue;
        ++result.validFits;
        if (!result.best || better(*c, *result.best)) result.best = c;
    }
    return result;
}

}  // namespace orva
