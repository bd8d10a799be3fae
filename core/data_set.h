// A data file loaded as File, Open loads it: read and checked whole
// (readDataFile), then the statistics of its 32-bit values, whose faults (a
// sum beyond the 32-bit range) refuse the file too. The window, the report
// and the summary of many files all refuse exactly the same files this way.
#pragma once

#include <string>

#include "core/data_file.h"
#include "core/descriptive.h"

namespace orva {

struct LoadedDataSet {
    DataFileResult file;  // file.ok false: refused, the reason in file.error
    Descriptive stats;    // of the 32-bit values, when file.ok
};

LoadedDataSet loadDataSet(const std::string& path);

}  // namespace orva
