// The last check of a data set read whole, before File, Open takes it: the
// statistics of its 32-bit values, whose faults (a sum beyond the 32-bit
// range) refuse it too. The window, the report and the summary of many
// characteristics all refuse exactly the same data sets this way.
#pragma once

#include <string>

#include "core/data_file.h"
#include "core/descriptive.h"

namespace orva {

// The statistics of file's values when file.ok; a fault in them makes
// file.ok false, with the refusal naming `path` in file.error.
Descriptive checkedStatistics(DataFileResult& file, const std::string& path);

}  // namespace orva
