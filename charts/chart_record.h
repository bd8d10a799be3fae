// A chart as text: what the report hands to the painter of its chart files.
// Each chart is a line "chart NAME OUTER-WIDTH OUTER-HEIGHT COUNT" and then a
// line per drawing operation ("L", "R", "P" or "T", its coordinates in twips,
// its colour; a text gives its length in bytes and the text on the next
// line). Numbers are written as their shortest exact texts, so a chart read
// back draws exactly what was recorded.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_surface.h"

namespace orva {

struct ChartRecord {
    std::string name;  // a plain word: the file names are made from it
    float outerWidth = 0, outerHeight = 0;
    std::vector<DrawCommand> commands;
};

// The surface's drawing as it stands.
ChartRecord recordOf(const std::string& name, const ChartSurface& chart);

void writeChartRecord(std::ostream& out, const ChartRecord& chart);

// The charts of a whole text; nullopt when the text is not such a list.
std::optional<std::vector<ChartRecord>> readChartRecords(std::istream& in);

}  // namespace orva
