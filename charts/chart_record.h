// A chart as text: what the report hands to the painter of its chart files.
// Each chart is a line "chart NAME OUTER-WIDTH OUTER-HEIGHT AREA-WIDTH
// AREA-HEIGHT BACKGROUND COUNT" and then a line per drawing operation: its number (DrawOp), its four coordinates in
// twips, its colour and the length in bytes of its text, which follows on
// the next line. Numbers are written as their shortest exact texts, so a
// chart read back draws exactly what was recorded.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_surface.h"

namespace orva {

// The background a chart is painted on: the chart window's (the system's
// face colour), or white (the charts of the result windows).
enum class ChartBackground { Face = 0, White = 1 };

struct ChartRecord {
    std::string name;  // a plain word: the file names are made from it
    float outerWidth = 0, outerHeight = 0;  // the surface's outer size, as the drawing read it
    // The drawing area the picture shows, in twips: the chart window's at its
    // start size unless said otherwise.
    float areaWidth = ChartSurface::kAreaWidth, areaHeight = ChartSurface::kAreaHeight;
    ChartBackground background = ChartBackground::Face;
    std::vector<DrawCommand> commands;
};

// The surface's drawing as it stands, as the chart window shows it.
ChartRecord recordOf(const std::string& name, const ChartSurface& chart);

// The chart of a result window (the capability window's, …): its drawing area
// is the whole surface, on white.
ChartRecord resultRecordOf(const std::string& name, const ChartSurface& chart);

void writeChartRecord(std::ostream& out, const ChartRecord& chart);

// The charts of a whole text; nullopt when the text is not such a list.
std::optional<std::vector<ChartRecord>> readChartRecords(std::istream& in);

}  // namespace orva
