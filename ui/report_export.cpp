#include "ui/report_export.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <sstream>

#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/orva_app.h"
#include "app/report.h"
#include "app/skewness_controls.h"
#include "ui/report_pdf.h"
#include "workbook/results_workbook.h"

namespace orva::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The buttons whose work a document shows, in the order of its sections: the
// report's step, the panel, its title.
struct PanelRun {
    const char* control;
    const char* key;
    const char* frame;  // nullptr: a chart only
    const char* title;
};
constexpr PanelRun kRuns[] = {
    {menubar::kHistogram, "histogram", nullptr, "Istogramma e distribuzione normale"},
    {chi2::kStart, "chi2", chi2::kFrame, "Test del CHI2"},
    {wtest::kStart, "w", wtest::kFrame, "Test del W"},
    {dprime::kStart, "dprime", dprime::kFrame, "Test del D'"},
    {skewness::kStart, "skewness", skewness::kFrame, "Analisi di Asimmetria e Curtosi"},
    {johnson::kStart, "johnson", johnson::kFrame, "Johnson's Distibutions"},
    {sb::kFit, "johnson_fit", sb::kFrame, "Johnson SB"},
    {su::kFit, "johnson_fit", su::kFrame, "Johnson SU"},
    {sl::kFit, "johnson_fit", sl::kFrame, "Johnson SL"},
    {limits::kNormal, "limits", limits::kFrame, "Limiti di Confidenza"},
    {limits::kJohnson, "limits", limits::kFrame, "Limiti di Confidenza"},
    {limits::kChart, "limits", limits::kFrame, "Limiti di Confidenza"},
};

// A panel's fields as the report's text writes them, a line each, without
// the heading of panelText.
std::vector<std::string> panelLines(const Forms& forms, const std::string& panel) {
    std::istringstream text(panelText(forms, panel));
    std::vector<std::string> lines;
    std::string line;
    std::getline(text, line);  // "== caption"
    while (std::getline(text, line)) lines.push_back(line.substr(std::min<std::size_t>(2, line.size())));
    return lines;
}

}  // namespace

ReportExport::ReportExport(OrvaApp& app, std::function<void(const QString&)> tell,
                           std::function<void(const QString&)> done, QObject* parent)
    : QObject(parent), app_(app), tell_(std::move(tell)), done_(std::move(done)) {
    connect(&writing_, &QFutureWatcher<QString>::finished, this, [this] {
        const QString fault = writing_.result();
        if (fault.isEmpty()) done_(writingPath_);
        else tell_(QStringLiteral("Il file \"%1\" non è stato scritto: %2.").arg(writingPath_, fault));
    });
}

void ReportExport::eventRan(const std::string& control, bool ok) {
    const unsigned long revision = app_.chartSurface().revision();
    const bool drew = revision != chartRevision_;
    chartRevision_ = revision;
    if (!ok) return;
    for (const PanelRun& r : kRuns) {
        if (control != r.control) continue;
        Ran& ran = ran_[r.key];
        ran.frame = r.frame ? r.frame : "";
        ran.title = r.title;
        if (drew) ran.chart = recordOf(r.key, app_.chartSurface());
        else if (!r.frame) ran.chart.reset();
    }
}

void ReportExport::dataLoaded() {
    ran_.clear();
    chartRevision_ = app_.chartSurface().revision();
}

ReportDocument ReportExport::document() const {
    ReportDocument doc = documentOf(app_);
    std::string previous;
    for (const PanelRun& r : kRuns) {
        const auto it = ran_.find(r.key);
        if (it == ran_.end() || r.key == previous) continue;
        previous = r.key;
        const Ran& ran = it->second;
        DocumentSection s{r.key, ran.title, {}, {}, ran.chart, Json()};
        if (!ran.frame.empty()) s.lines = panelLines(app_.forms(), ran.frame);
        doc.sections.push_back(std::move(s));
    }
    for (const auto& analysis : app_.analyses()) {
        Json values = analysis->values();
        if (values.is_null()) continue;
        DocumentSection s{analysis->key(), analysis->title(), panelLines(app_.forms(), analysis->window()), {}, {},
                          std::move(values)};
        if (const ChartSurface* chart = analysis->chart()) s.chart = resultRecordOf(analysis->key(), *chart);
        doc.sections.push_back(std::move(s));
    }
    return doc;
}

bool ReportExport::start(const QString& path, std::function<QString(const ReportDocument&)> write) {
    if (app_.fileName().empty()) {
        tell_(QStringLiteral("Nessun dato da esportare: aprire prima un file di dati."));
        return false;
    }
    if (writing_.isRunning()) {
        tell_(QStringLiteral("Un altro file è in scrittura: riprovare tra poco."));
        return false;
    }
    writingPath_ = path;
    writing_.setFuture(QtConcurrent::run([doc = document(), write = std::move(write)] { return write(doc); }));
    return true;
}

bool ReportExport::exportPdf(const QString& path) {
    return start(path, [path](const ReportDocument& doc) { return writeReportPdf(path, doc); });
}

bool ReportExport::exportWorkbook(const QString& path) {
    return start(path, [path](const ReportDocument& doc) {
        const WorkbookWritten w = writeResultsWorkbook(path.toStdString(), documentWorkbook(doc));
        return w ? QString() : qs(w.detail);
    });
}

void ReportExport::wait() {
    writing_.waitForFinished();
    QCoreApplication::processEvents();
}

}  // namespace orva::ui
