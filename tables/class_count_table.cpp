#include "tables/class_count_table.h"

#include "core/descriptive.h"
#include "core/state.h"

namespace orva {

std::vector<ClassCountBand> classCountBands() {
    std::vector<ClassCountBand> bands;
    for (long n = 20; n <= kMaxDati; ++n) {
        const int classes = numClassiPerN(n);
        if (bands.empty() || bands.back().classes != classes) bands.push_back({n, n, classes});
        else bands.back().to = n;
    }
    return bands;
}

}  // namespace orva
