// Four doubles at a time, for the loops over all the values that the
// capability study runs a hundred times (the Johnson search): GCC and Clang
// vector extensions, which compile to two SSE2 operations per step on any
// x86-64 and to one AVX2 operation in the functions marked ORVA_VECTOR_CLONES,
// which the loader picks on processors that have AVX2. The same operations in
// the same order run either way, and no multiply-add is fused (the build does
// not contract), so the results are the same bit for bit on every processor.
//
// The helpers take and give vectors by reference: a 32-byte vector passed by
// value changes the calling convention between the AVX2 and the plain clone,
// which Clang refuses and GCC warns about.
#pragma once

#include <cstdint>
#include <cstring>

namespace orva::simd {

using V4 = double __attribute__((vector_size(32)));
using V4i = std::int64_t __attribute__((vector_size(32)));

#if defined(__x86_64__) && (!defined(__clang__) || __clang_major__ >= 14)
#define ORVA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ORVA_VECTOR_CLONES
#endif

#define ORVA_ALWAYS_INLINE __attribute__((always_inline)) inline

// All four lanes set to v.
ORVA_ALWAYS_INLINE void splat(V4& out, double v) { out = V4{v, v, v, v}; }

ORVA_ALWAYS_INLINE void load(V4& v, const double* p) { std::memcpy(&v, p, sizeof v); }
ORVA_ALWAYS_INLINE void store(double* p, const V4& v) { std::memcpy(p, &v, sizeof v); }
ORVA_ALWAYS_INLINE double sum(const V4& v) { return (v[0] + v[1]) + (v[2] + v[3]); }

// Natural logarithm of four positive normal doubles (the caller keeps zero,
// negatives, subnormals, infinities and NaN away), within 2 units in the last
// place of std::log. x = 2^k·m with m in [√½, √2); ln m = 2·atanh(s),
// s = (m − 1)/(m + 1), |s| ≤ 0.1716, by its series 2s + 2s·Σ s^(2j)/(2j + 1) for
// j = 1 to 11, whose first omitted term is below 2^−56 of the sum, evaluated by
// Estrin's scheme so that its terms do not wait on one another; k·ln 2 with
// ln 2 split in a high part exact in 32 bits and a low part (Cody and Waite,
// "Software Manual for the Elementary Functions", 1980).
ORVA_ALWAYS_INLINE void log(V4& out, const V4& x) {
    const V4i bits = __builtin_bit_cast(V4i, x);
    V4i k = (bits >> 52) - 1023;
    const V4i mantissa = (bits & 0x000FFFFFFFFFFFFFLL) | 0x3FF0000000000000LL;
    V4 m = __builtin_bit_cast(V4, mantissa);
    const V4i high = m > 1.4142135623730951;  // −1 where true
    m = __builtin_bit_cast(V4, __builtin_bit_cast(V4i, m) - (high & 0x0010000000000000LL));
    k -= high;
    // k as a double: 2^52 + 2^51 + k has k in its low mantissa bits.
    const V4i kBits = k + 0x4338000000000000LL;
    const V4 kd = __builtin_bit_cast(V4, kBits) - 6755399441055744.0;
    const V4 f = m - 1.0;
    const V4 s = f / (2.0 + f);
    const V4 z = s * s;
    const V4 z2 = z * z;
    const V4 z4 = z2 * z2;
    const V4 z8 = z4 * z4;
    // 1/3 + z/5 + … + z¹⁰/23, in pairs, pairs of pairs, and so on.
    const V4 c01 = 1.0 / 3 + z * (1.0 / 5);
    const V4 c23 = 1.0 / 7 + z * (1.0 / 9);
    const V4 c45 = 1.0 / 11 + z * (1.0 / 13);
    const V4 c67 = 1.0 / 15 + z * (1.0 / 17);
    const V4 c89 = 1.0 / 19 + z * (1.0 / 21);
    const V4 c0to3 = c01 + z2 * c23;
    const V4 c4to7 = c45 + z2 * c67;
    const V4 c8to10 = c89 + z2 * (1.0 / 23);
    const V4 rest = (c0to3 + z4 * c4to7) + z8 * c8to10;
    const V4 lnM = 2.0 * s + 2.0 * s * (z * rest);
    constexpr double kLn2High = 6.93147180369123816490e-01;  // fdlibm's ln2_hi
    constexpr double kLn2Low = 1.90821492927058770002e-10;   // fdlibm's ln2_lo
    out = kd * kLn2High + (lnM + kd * kLn2Low);
}

}  // namespace orva::simd
