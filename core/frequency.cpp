#include "core/frequency.h"

#include <algorithm>
#include <vector>

#include "core/numeric.h"

namespace orva {

void Frequenze(AnalysisState& s) {
    FaultScope scope("Frequenze");
    const int k = s.NumClassi;
    s.Freq.redim(k);
    s.FreqPerc.redim(k);
    const long n = static_cast<long>(s.NumDati);

    // bounds[j] = L(j+1) = U(j) for j = 0..k-1.
    if (n >= 1 && k >= 2) {
        std::vector<float> bounds(static_cast<std::size_t>(k));
        const double kf = static_cast<double>(static_cast<float>(k));
        for (int j = 0; j < k; ++j)
            bounds[static_cast<std::size_t>(j)] =
                f32(static_cast<double>(s.ValMin) + static_cast<double>(static_cast<float>(j)) * s.Ampiezza / kf);
        // counts[c]: the values with exactly c bounds at or below them, that
        // is in class c for c = 1..k-1. The class is estimated from the value
        // and checked against the 32-bit bounds on its two sides; an estimate
        // that rounding put one class off is moved by one, and anything else
        // (bounds that rounding made equal, a range of 0) is searched for.
        // The bounds never decrease, so the count comes out exact.
        std::vector<long> counts(static_cast<std::size_t>(k) + 1, 0);
        const double perUnit = static_cast<double>(k) / s.Ampiezza;  // infinite when Ampiezza = 0
        const double lowest = s.ValMin;
        const float* const b = bounds.data();
        auto below = [&](int c, float x) { return c == 0 || b[c - 1] <= x; };  // bound c-1 at or below x
        auto above = [&](int c, float x) { return c == k || b[c] > x; };      // bound c above x
        for (long i = 1; i <= n; ++i) {
            const float x = s.Dati[static_cast<std::size_t>(i)];
            const double estimate = (x - lowest) * perUnit;
            int c = estimate >= 0 ? (estimate < k ? static_cast<int>(estimate) : k) : 0;  // NaN gives 0
            if (!below(c, x) || !above(c, x)) {
                if (!below(c, x) && below(c - 1, x)) --c;
                else if (!above(c, x) && above(c + 1, x)) ++c;
                else c = static_cast<int>(std::upper_bound(b, b + k, x) - b);
            }
            ++counts[static_cast<std::size_t>(c)];
        }
        for (int j = 1; j <= k - 1; ++j) s.Freq(j) = f32(static_cast<double>(counts[static_cast<std::size_t>(j)]));
    }
    for (int j = 1; j <= k; ++j) s.Freq(0) = f32(static_cast<double>(s.Freq(j)) + s.Freq(0));
    s.Freq(k) = f32(static_cast<double>(s.NumDati) - s.Freq(0));
    for (int j = 1; j <= k; ++j) s.FreqPerc(j) = f32(divide(s.Freq(j), s.NumDati) * 100.0);
}

}  // namespace orva
