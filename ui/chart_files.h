// The report's chart files, painted by orva-charts: a recorded chart painted
// by the chart window's replay, at the start size of the window's drawing
// area and 96 dots per inch, on the window's background colour, in the
// application's font.
#pragma once

#include <QImage>
#include <QString>

#include "charts/chart_record.h"

namespace orva::ui {

QImage chartImage(const ChartRecord& chart);

// Writes NAME.svg and NAME.png of the chart into `dir`. Returns false, with
// the file that could not be written in `failed`.
bool writeChartPictures(const QString& dir, const ChartRecord& chart, QString& failed);

}  // namespace orva::ui
