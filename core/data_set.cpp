#include "core/data_set.h"

#include "core/fault.h"

namespace orva {

LoadedDataSet loadDataSet(const std::string& path) {
    LoadedDataSet d{readDataFile(path), {}};
    if (!d.file.ok) return d;
    try {
        d.stats = computeDescriptive(d.file.values.data(), d.file.count());
    } catch (const Fault& f) {
        d.file.ok = false;
        d.file.error = "Il file \"" + path + "\" non è stato caricato: " + f.what() + ".";
    }
    return d;
}

}  // namespace orva
