// The report's chart files: each chart of the run as NAME.svg and NAME.png.
// Painting them needs Qt, which the report never loads: the charts are
// handed, as text, to orva-charts, the program beside this one that paints
// them with the chart window's own replay.
#pragma once

#include <string>
#include <vector>

#include "charts/chart_record.h"

namespace orva {

// Writes the charts into the folder `dir` (made when missing). Returns the
// empty text, or one Italian line saying why they were not written.
std::string writeChartFiles(const std::string& dir, const std::vector<ChartRecord>& charts);

}  // namespace orva
