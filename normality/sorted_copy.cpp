#include "normality/sorted_copy.h"

#include <algorithm>

#include "core/fault.h"

namespace orva {

std::vector<float> copiaOrdinata(const AnalysisState& s, std::int16_t n) {
    FaultScope scope("copiaOrdinata");
    // A 16-bit count never passes the end of Dati (100000); only a negative
    // one is out of its range.
    if (n < 0) raise(FaultKind::IndexOutOfRange);
    std::vector<float> z(static_cast<std::size_t>(n) + 1, 0.0f);
    std::copy(s.Dati.begin() + 1, s.Dati.begin() + 1 + n, z.begin() + 1);
    std::stable_sort(z.begin() + 1, z.end());
    return z;
}

}  // namespace orva
