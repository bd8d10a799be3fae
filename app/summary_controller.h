// The window "Riepilogo capacità", opened from the menu "Analisi": the
// capability summary of the files the user chooses (summary/summary.h), one
// row per data file and one per column of a table, the limits from a table of limits or the same for all. Its
// job runs on a worker with progress and "Annulla"; the rows show in a
// table (app/result_rows.h) sorted by Ppk with the status coloured (with
// the identification ticked, also each one's best fit and its Ppk), and
// export as the CSV of `orva summary` (app/summary_rows.h), as a workbook or
// as a PDF document. A row opens its file in the main window.
//
// It has no step in the report: the summary of many files is a command of
// its own, `orva summary` (app/summary_command.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_controller.h"
#include "app/report_document.h"
#include "app/result_rows.h"
#include "app/summary_rows.h"
#include "app/table_load.h"

namespace orva {

namespace riepilogo {

inline constexpr const char* kWindow = "FormRiepilogo";
inline constexpr const char* kCaption = "Riepilogo capacità";

// Text1(i): what the user gives.
enum InputField { kLimitsTable, kLsl, kUsl, kTarget, kConfidence, kCapable, kMarginal, kInputs };
inline constexpr const char* kInput = "Text1";
// Text2(0): the files chosen; Text2(1): the outcome of the last "Calcola", or why it was refused.
inline constexpr const char* kSentence = "Text2";

// "FormRiepilogo.Text1(0)".
std::string field(const char* array, int index);

inline const std::string kCalcola = std::string(kWindow) + ".Command1";
inline const std::string kFilesField = std::string(kWindow) + ".Text2(0)";
inline const std::string kOutcomeField = std::string(kWindow) + ".Text2(1)";
// The identification of each characteristic, its best fit and the capability under it.
inline const std::string kIdentify = std::string(kWindow) + ".Check1";
// The window's own events, for their fault context: the choice of files,
// the export of the rows.
inline const std::string kChooseFiles = std::string(kWindow) + ".Files";
inline const std::string kExport = std::string(kWindow) + ".Export";

// The columns of the table of rows.
enum Column { kName, kStatus, kPpk, kN, kMean, kSigmaOverall, kSigmaWithin, kCp, kCpk, kPp, kPpkNormal, kPpkJohnson,
              kAdP, kJohnsonFamily, kPpmExpected, kPpmObserved, kBestFit, kPpkBestFit, kError, kColumns };

}  // namespace riepilogo

// The rows shown as a document for the PDF: a line per row with its name,
// status, Ppk, N, Cpk, Pp and expected parts per million, aligned, and the
// sentence of a row without a study below it.
ReportDocument summaryDocument(const ResultRows& table);

class SummaryController final : public AnalysisController {
public:
    explicit SummaryController(OrvaApp& app);
    ~SummaryController() override;

    static std::vector<ReportOption> reportOptions() { return {}; }

    std::string key() const override { return "summary"; }
    std::string window() const override { return riepilogo::kWindow; }
    std::string title() const override { return riepilogo::kCaption; }
    std::string menuText() const override { return "&Riepilogo capacità…"; }
    std::string faultContext() const override { return "nel riepilogo della capacità"; }

    void declare(Forms& forms) override;
    std::string calcolaControl() const override { return riepilogo::kCalcola; }
    std::unique_ptr<AnalysisJob> start() override;
    void cancelled() override;
    std::string outcomeControl() const override { return riepilogo::kOutcomeField; }
    // Its rows are of files it reads itself: a new data set leaves them.
    bool readsLoadedData() const override { return false; }

    bool inReport(const ReportActions&) const override { return false; }
    void reportStep(ReportActions&) override {}
    // {"rows": [...]} as `orva summary --json` writes them, or null.
    Json values() const override;

    // ---- the window's own actions -------------------------------------------------------
    // The files to summarise, as the file dialog chose them.
    void setFiles(std::vector<std::string> paths);
    const std::vector<std::string>& files() const { return files_; }
    // The rows of the last summary shown, in the files' order, and as the window's table.
    const std::vector<SummaryRow>& rows() const { return *rows_; }
    std::shared_ptr<const ResultRows> table() const { return table_; }
    // What File, Open in the main window takes to open the characteristic
    // of row `row`: its file, and its column of a table.
    const std::string& rowPath(std::size_t row) const { return rows_->at(row).path; }
    OpenRequest rowRequest(std::size_t row) const;
    std::shared_ptr<const std::vector<SummaryRow>> sharedRows() const { return rows_; }
    // An export of the rows has ended: the outcome field says where they
    // went, or `problem` (one sentence) why they did not.
    void exported(const std::string& path, const std::string& problem);

private:
    struct Request;  // what "Calcola" read from the fields
    struct Outcome;  // the rows of one "Calcola"
    void show(const Outcome& outcome);

    Forms* forms_ = nullptr;
    std::vector<std::string> files_;
    std::shared_ptr<const std::vector<SummaryRow>> rows_ = std::make_shared<std::vector<SummaryRow>>();
    bool shown_ = false;  // a summary has been shown
    std::shared_ptr<const ResultRows> table_ = std::make_shared<ResultRows>();
};

}  // namespace orva
