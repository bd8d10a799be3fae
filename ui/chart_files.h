// The report's chart files, painted by orva-charts: a recorded chart painted
// by the chart windows' replay, at the size of its drawing area (the chart
// window's at its start size) and 96 dots per inch, on its window's
// background, in the application's font.
#pragma once

#include <QImage>
#include <QString>

class QPainter;

#include "charts/chart_record.h"

namespace orva::ui {

QImage chartImage(const ChartRecord& chart);

// The size of a recorded chart's picture at 96 dots per inch, and its
// painting at that size by any painter (a PDF page's, scaled).
QSize chartPictureSize(const ChartRecord& chart);
void paintChartRecord(QPainter& p, const ChartRecord& chart, QSize size);

// Writes NAME.svg and NAME.png of the chart into `dir`. Returns false, with
// the file that could not be written in `failed`.
bool writeChartPictures(const QString& dir, const ChartRecord& chart, QString& failed);

}  // namespace orva::ui
