// The report as a PDF document (Qt's PDF writer, QPdfWriter): A4 pages with
// a header naming ORVA's version, the data file and the date, page numbers
// ("Pagina 2 di 5") at the foot; a first block about the data; then each
// section under its Italian heading, its faults, its fields as shown (one
// line each, in a fixed-width font so that columns stay aligned) and its
// chart, painted by the chart windows' replay as vector drawing. Every text
// is real text, selectable and searchable, never a picture of it.
//
// It needs no window and no screen: the window calls it on a worker thread,
// orva-pdf calls it for the headless report.
#pragma once

#include <QString>

#include "app/report_document.h"

namespace orva::ui {

// Writes the document into `path`. Returns the empty text, or why not.
QString writeReportPdf(const QString& path, const ReportDocument& doc);

}  // namespace orva::ui
