#include "app/chart_files.h"

#include <sstream>

#include "app/program_beside.h"

namespace orva {

std::string writeChartFiles(const std::string& dir, const std::vector<ChartRecord>& charts) {
    std::ostringstream text;
    for (const ChartRecord& c : charts) writeChartRecord(text, c);
    return runBeside("orva-charts", {dir}, text.str(), "i grafici non sono stati scritti in " + dir);
}

}  // namespace orva
