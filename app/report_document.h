// The report to hand on: what a PDF document and a workbook show of a run,
// the window's or the headless report's. Each section is a panel or a window
// that has run: its Italian title, its fields as the report's text writes
// them (as shown on screen), the faults it met, its chart, its figures.
//
// The headless report never loads Qt, and libxlsxwriter is no static
// library: it hands the document, as text, to orva-pdf and orva-xlsx beside
// it (as --chart-dir hands its charts to orva-charts). The window writes both
// itself.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_controller.h"
#include "charts/chart_record.h"
#include "workbook/results_workbook.h"

namespace orva {

class OrvaApp;

struct DocumentSection {
    std::string key;    // the report's step ("chi2"), or the panel's
    std::string title;  // "Test del CHI2"
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::optional<ChartRecord> chart;
    Json values;  // the figures as numbers; null where the section has none
};

struct ReportDocument {
    std::string output;   // where orva-pdf or orva-xlsx writes it; empty elsewhere
    std::string file;     // the data file's name, as given
    std::string source;   // the column of a table, the empty cells skipped
    std::string date;     // "13/12/2026 08:15"
    std::string version;  // ORVA's
    // The data as read, in 64 bits; none for a document of no one data set
    // (the summary of many characteristics, `file` then its title), which
    // has no block about the data.
    std::vector<double> values;
    std::vector<DocumentSection> sections;
};

// The date and time now, as the document shows them.
std::string documentDate();

// A document of the data set in use in `app`, without sections yet.
ReportDocument documentOf(const OrvaApp& app);

// The document as one text (JSON, the charts as chart records) and back;
// nullopt when the text is not such a document.
void writeDocument(std::ostream& out, const ReportDocument& doc);
std::optional<ReportDocument> readDocument(std::istream& in);

// The workbook of a document: the values on the sheet "Dati"; on the sheet
// "Risultati" the file, the date and the version, then each section's fields
// as shown (one line a row) and its figures as numbers (name and value).
ResultsWorkbook documentWorkbook(const ReportDocument& doc);

// Hands the document to the program `program` beside this one ("orva-pdf",
// "orva-xlsx"), which writes it into `path`. Returns the empty text, or one
// Italian line saying why it was not written.
std::string writeDocumentBeside(const std::string& program, const std::string& path, const ReportDocument& doc);

}  // namespace orva
