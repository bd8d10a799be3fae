// The window "Riepilogo capacità": the files and the limits chosen,
// "Calcola", and the rows of the summary in a table sorted by Ppk with the
// status coloured, a filter, the export as CSV, workbook or PDF; a double
// click on a row opens its file (or its column of a table) in the main
// window.
#pragma once

#include <QFutureWatcher>
#include <QStringList>
#include <functional>

#include "app/summary_controller.h"
#include "ui/result_window.h"

class QPushButton;

namespace orva::ui {

class SummaryWindow : public ResultWindow {
    Q_OBJECT
public:
    SummaryWindow(WindowHost& host, AnalysisController& analysis);

    // The file dialogs; tests replace them. "Scegli i file…" gives the
    // files (none when cancelled), "Sfoglia…" the table of limits and
    // "Esporta…" the file to write ("" when cancelled), whose extension
    // says what: .xlsx a workbook, .pdf a PDF document, any other the CSV.
    void setFilesChooser(std::function<QStringList()> choose) { chooseFiles_ = std::move(choose); }
    void setTableChooser(std::function<QString()> choose) { chooseTable_ = std::move(choose); }
    void setExportChooser(std::function<QString()> choose) { chooseExport_ = std::move(choose); }

    void chooseFiles();
    void chooseTable();
    // Writes the rows shown on a worker; the outcome field says how it went.
    void exportRows();
    // Whether an export is being written.
    bool exporting() const { return exportWatcher_ != nullptr; }

signals:
    void exported();

private:
    SummaryController& summary_;
    QPushButton* exportButton_ = nullptr;
    QFutureWatcher<QString>* exportWatcher_ = nullptr;
    std::function<QStringList()> chooseFiles_;
    std::function<QString()> chooseTable_;
    std::function<QString()> chooseExport_;
};

}  // namespace orva::ui
