#include "core/frequency.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/numeric.h"
#include "core/parallel.h"

namespace orva {

namespace {

bool stessiBit(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Whether the last table was counted from exactly these inputs: every value
// compared bit for bit, so that the counts it holds are those a fresh count
// would find.
bool stessaTabella(const AnalysisState& s, long n) {
    const AnalysisState::TabellaClassi& t = s.UltimaTabella;
    return t.valida && t.numClassi == s.NumClassi && stessiBit(t.numDati, s.NumDati) &&
           stessiBit(t.valMin, s.ValMin) && stessiBit(t.ampiezza, s.Ampiezza) &&
           t.dati.size() == static_cast<std::size_t>(n) &&
           std::memcmp(t.dati.data(), s.Dati.data() + 1, t.dati.size() * sizeof(float)) == 0;
}

void contaClassi(AnalysisState& s) {
    const int k = s.NumClassi;
    s.Freq.redim(k);
    s.FreqPerc.redim(k);
    const long n = static_cast<long>(s.NumDati);

    if (n >= 1 && k >= 2) {
        // edges[c] = L(c) = U(c - 1) for c = 1..k, as 32-bit values, with
        // -inf and +inf at the two ends: class c is edges[c] <= x < edges[c + 1],
        // class 0 below the first bound and class k at or above the last.
        std::vector<float> edges(static_cast<std::size_t>(k) + 2);
        const double kf = static_cast<double>(static_cast<float>(k));
        edges.front() = -std::numeric_limits<float>::infinity();
        edges.back() = std::numeric_limits<float>::infinity();
        for (int j = 0; j < k; ++j)
            edges[static_cast<std::size_t>(j) + 1] =
                f32(static_cast<double>(s.ValMin) + static_cast<double>(static_cast<float>(j)) * s.Ampiezza / kf);
        // counts[c]: the values with exactly c bounds at or below them, that
        // is in class c for c = 1..k-1. The class is estimated from the value
        // and checked against the 32-bit bounds on its two sides; an estimate
        // that rounding put one class off moves by one, and anything else
        // (bounds that rounding made equal, a range of 0) is searched for.
        // The bounds never decrease, so the count comes out exact. Two tallies,
        // for the odd and the even values, keep neighbouring values that fall
        // in one class from waiting on each other's count.
        // Long data are counted in slices side by side, each into its own
        // tallies, added up after: counts, so the same whatever the slices.
        constexpr long kValuesPerSlice = 12500;  // a few a core; below, a thread costs more than it counts
        const std::size_t slices = static_cast<std::size_t>((n + kValuesPerSlice - 1) / kValuesPerSlice);
        const std::size_t classes = static_cast<std::size_t>(k) + 1;
        std::vector<long> counts(2 * classes * slices, 0);
        const double perUnit = static_cast<double>(k) / s.Ampiezza;  // infinite when Ampiezza = 0
        const double lowest = s.ValMin;
        const float* const e = edges.data();
        const float* const dati = s.Dati.data();
        shareTasks(slices, [&](std::size_t slice) {
            long* const tally[2] = {counts.data() + 2 * classes * slice, counts.data() + 2 * classes * slice + classes};
            const long last = std::min(n, static_cast<long>(slice + 1) * kValuesPerSlice);
            for (long i = static_cast<long>(slice) * kValuesPerSlice + 1; i <= last; ++i) {
                const float x = dati[i];
                const double estimate = (x - lowest) * perUnit;
                int c = estimate >= 0 ? (estimate < k ? static_cast<int>(estimate) : k) : 0;  // NaN gives 0
                c -= e[c] > x;
                c += e[c + 1] <= x;
                if (e[c] > x || e[c + 1] <= x) c = static_cast<int>(std::upper_bound(e + 1, e + 1 + k, x) - (e + 1));
                ++tally[i & 1][c];
            }
        });
        for (std::size_t t = 1; t < 2 * slices; ++t)
            for (std::size_t c = 0; c < classes; ++c) counts[c] += counts[t * classes + c];
        for (int j = 1; j <= k - 1; ++j) s.Freq(j) = f32(static_cast<double>(counts[static_cast<std::size_t>(j)]));
    }
    for (int j = 1; j <= k; ++j) s.Freq(0) = f32(static_cast<double>(s.Freq(j)) + s.Freq(0));
    s.Freq(k) = f32(static_cast<double>(s.NumDati) - s.Freq(0));
    for (int j = 1; j <= k; ++j) s.FreqPerc(j) = f32(divide(s.Freq(j), s.NumDati) * 100.0);
}

}  // namespace

void Frequenze(AnalysisState& s) {
    FaultScope scope("Frequenze");
    const long n = static_cast<long>(s.NumDati);
    const bool memorizzabile = n >= 0 && n < static_cast<long>(s.Dati.size());
    AnalysisState::TabellaClassi& t = s.UltimaTabella;
    if (memorizzabile && stessaTabella(s, n)) {
        s.Freq = t.freq;
        s.FreqPerc = t.freqPerc;
        return;
    }
    t.valida = false;
    contaClassi(s);
    if (!memorizzabile) return;
    t.numClassi = s.NumClassi;
    t.numDati = s.NumDati;
    t.valMin = s.ValMin;
    t.ampiezza = s.Ampiezza;
    t.dati.assign(s.Dati.begin() + 1, s.Dati.begin() + 1 + n);
    t.freq = s.Freq;
    t.freqPerc = s.FreqPerc;
    t.valida = true;
}

}  // namespace orva
