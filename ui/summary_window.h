// The window "Riepilogo capacità": the files and the limits chosen,
// "Calcola", and the rows of the summary in a table sorted by Ppk with the
// status coloured, a filter, the export as CSV; a double click on a row opens
// its file in the main window.
#pragma once

#include <QStringList>
#include <functional>

#include "app/summary_controller.h"
#include "ui/result_window.h"

namespace orva::ui {

class SummaryWindow : public ResultWindow {
    Q_OBJECT
public:
    SummaryWindow(WindowHost& host, AnalysisController& analysis);

    // The file dialogs; tests replace them. "Scegli i file…" gives the
    // files (none when cancelled), "Sfoglia…" the table of limits and
    // "Esporta CSV…" the file to write ("" when cancelled).
    void setFilesChooser(std::function<QStringList()> choose) { chooseFiles_ = std::move(choose); }
    void setTableChooser(std::function<QString()> choose) { chooseTable_ = std::move(choose); }
    void setExportChooser(std::function<QString()> choose) { chooseExport_ = std::move(choose); }

    void chooseFiles();
    void chooseTable();
    void exportCsv();

private:
    SummaryController& summary_;
    std::function<QStringList()> chooseFiles_;
    std::function<QString()> chooseTable_;
    std::function<QString()> chooseExport_;
};

}  // namespace orva::ui
