// File, "Esporta rapporto PDF…" and "Esporta in Excel…": every panel and
// window that has run since the data were loaded, their fields as shown and
// their charts, written as a PDF document (ui/report_pdf.h) or a workbook
// (workbook/results_workbook.h).
//
// A panel has run when its button did its work without a fault (Start, a
// fit's label, "Calcola": as the window passes every event through the event
// boundary, this watches them); the chart it drew then is kept with it, as
// the chart window holds only the last. An analysis beyond the panels has
// run when its window shows a result. The document is made on the window's
// thread, in a few milliseconds; it is written on a worker, so the window
// never freezes on a long document.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/report_document.h"

namespace orva {
class OrvaApp;
}

namespace orva::ui {

class ReportExport : public QObject {
    Q_OBJECT
public:
    // `tell` shows a sentence to the user (a refusal, a failure); `done`
    // says where a document went.
    ReportExport(OrvaApp& app, std::function<void(const QString&)> tell, std::function<void(const QString&)> done,
                 QObject* parent = nullptr);

    // After every event of the window: `control` ran, faulting or not.
    void eventRan(const std::string& control, bool ok);
    // A new data set: nothing of the old one has run on it.
    void dataLoaded();

    // The document of what has run.
    ReportDocument document() const;

    // Writes the document into `path` on a worker; false, with a sentence
    // shown, when there is nothing to write or a document is being written.
    bool exportPdf(const QString& path);
    bool exportWorkbook(const QString& path);
    // Waits for the document being written (tests).
    void wait();

private:
    struct Ran {
        std::string frame;
        std::string title;
        std::optional<ChartRecord> chart;
    };
    bool start(const QString& path, std::function<QString(const ReportDocument&)> write);

    OrvaApp& app_;
    std::function<void(const QString&)> tell_, done_;
    std::map<std::string, Ran> ran_;  // by the report's step
    unsigned long chartRevision_ = 0;
    QFutureWatcher<QString> writing_;
    QString writingPath_;
};

}  // namespace orva::ui
