#include "core/data_set.h"

#include "core/fault.h"

namespace orva {

Descriptive checkedStatistics(DataFileResult& file, const std::string& path) {
    if (!file.ok) return {};
    try {
        return computeDescriptive(file.values.data(), file.count());
    } catch (const Fault& f) {
        file.ok = false;
        file.error = "Il file \"" + path + "\" non è stato caricato: " + f.what() + ".";
    }
    return {};
}

}  // namespace orva
