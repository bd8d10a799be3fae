// The report's chart files, painted by orva-charts: a recorded chart painted
// by the chart windows' replay, at the size of its drawing area (the chart
// window's at its start size) and 96 dots per inch, on its window's
// background, in the application's font.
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
