#include "ui/summary_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/report_pdf.h"
#include "workbook/results_workbook.h"

namespace orva::ui {

namespace {

using namespace riepilogo;

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

SummaryWindow::SummaryWindow(WindowHost& host, AnalysisController& analysis)
    : ResultWindow(host, analysis), summary_(static_cast<SummaryController&>(analysis)) {
    chooseFiles_ = [this] {
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Scegli i file delle caratteristiche"));
    };
    chooseTable_ = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Scegli la tabella dei limiti"), QString(),
                                            QStringLiteral("Tabelle CSV (*.csv);;Tutti i file (*)"));
    };
    chooseExport_ = [this] {
        QString filter;
        QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Esporta il riepilogo"), QStringLiteral("riepilogo.csv"),
            QStringLiteral("Tabella CSV (*.csv);;Cartella di lavoro Excel (*.xlsx);;Documento PDF (*.pdf)"), &filter);
        // A name typed without its extension takes the one of the type chosen.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += filter.contains(QStringLiteral("xlsx")) ? QStringLiteral(".xlsx")
                    : filter.contains(QStringLiteral("pdf")) ? QStringLiteral(".pdf")
                                                              : QStringLiteral(".csv");
        return path;
    };

    // What is summarised: the files, the limits, the thresholds.
    auto* choice = new QGroupBox(QStringLiteral("Caratteristiche e limiti"));
    auto* grid = new QGridLayout(choice);
    auto* files = new QPushButton(QStringLiteral("Scegli i file…"));
    files->setObjectName(qs(std::string(kWindow) + ".ChooseFiles"));
    connect(files, &QPushButton::clicked, this, &SummaryWindow::chooseFiles);
    grid->addWidget(files, 0, 0);
    grid->addWidget(sentenceField(kFilesField), 0, 1, 1, 5);

    grid->addWidget(new QLabel(captionOf(field(kInput, kLimitsTable))), 1, 0);
    grid->addWidget(inputField(field(kInput, kLimitsTable)), 1, 1, 1, 4);
    auto* browse = new QPushButton(QStringLiteral("Sfoglia…"));
    browse->setObjectName(qs(std::string(kWindow) + ".ChooseTable"));
    connect(browse, &QPushButton::clicked, this, &SummaryWindow::chooseTable);
    grid->addWidget(browse, 1, 5);

    // Three fields a row, each after its caption.
    int column = 0, row = 2;
    for (int i = kLsl; i < kInputs; ++i) {
        grid->addWidget(new QLabel(captionOf(field(kInput, i))), row, column);
        grid->addWidget(inputField(field(kInput, i)), row, column + 1);
        column += 2;
        if (column == 6 || i == kTarget) {
            column = 0;
            ++row;
        }
    }
    grid->addWidget(checkField(kIdentify), row++, 0, 1, 6);
    grid->addWidget(calcolaRow(), row, 0, 1, 6);
    grid->addWidget(new QLabel(captionOf(kOutcomeField)), row + 1, 0);
    grid->addWidget(sentenceField(kOutcomeField), row + 1, 1, 1, 5);
    for (int c : {1, 3, 5}) grid->setColumnStretch(c, 1);

    // The rows, worst Ppk first.
    QTableView* table = rowsView([this] { return summary_.table(); }, kPpk);
    auto* tools = new QHBoxLayout;
    tools->addWidget(rowsFilter(), 1);
    exportButton_ = new QPushButton(QStringLiteral("Esporta…"));
    exportButton_->setObjectName(qs(kExport));
    exportButton_->setToolTip(QStringLiteral("Le righe in una tabella CSV, una cartella di lavoro Excel o un PDF"));
    connect(exportButton_, &QPushButton::clicked, this, &SummaryWindow::exportRows);
    tools->addWidget(exportButton_);
    auto* hint = new QLabel(QStringLiteral("Doppio clic su una riga: apre il suo file nella finestra principale."));
    hint->setWordWrap(true);

    connect(this, &ResultWindow::rowActivated, this,
            [this](int r) {
                const auto row = static_cast<std::size_t>(r);
                host_.openFile(qs(summary_.rowPath(row)), summary_.rowRequest(row));
            });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addLayout(tools);
    layout->addWidget(table, 1);
    layout->addWidget(hint);
}

void SummaryWindow::chooseFiles() {
    const QStringList chosen = chooseFiles_();
    if (chosen.isEmpty()) return;
    std::vector<std::string> paths;
    for (const QString& p : chosen) paths.push_back(p.toStdString());
    host_.runEvent(kChooseFiles, [this, &paths] { summary_.setFiles(std::move(paths)); });
}

void SummaryWindow::chooseTable() {
    const QString chosen = chooseTable_();
    if (chosen.isEmpty()) return;
    const std::string name = field(kInput, kLimitsTable);
    host_.runEvent(name, [this, &name, &chosen] { app_.forms().setText(name, chosen.toStdString()); });
}

void SummaryWindow::exportRows() {
    if (exporting()) return;
    const QString chosen = chooseExport_();
    if (chosen.isEmpty()) return;
    // What is written reads only the rows shown, which no later "Calcola"
    // changes: it is made and written on a worker.
    const std::string path = chosen.toStdString();
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    std::function<QString()> write;
    if (suffix == QStringLiteral("xlsx")) {
        write = [rows = summary_.sharedRows(), path] {
            const WorkbookWritten w = writeResultsWorkbook(path, summaryWorkbook(*rows));
            return w ? QString()
                     : qs("Il file \"" + path + "\" non si può scrivere" + (w.detail.empty() ? "" : ": " + w.detail) + ".");
        };
    } else if (suffix == QStringLiteral("pdf")) {
        write = [table = summary_.table(), chosen] {
            const QString fault = writeReportPdf(chosen, summaryDocument(*table));
            return fault.isEmpty() ? QString() : QStringLiteral("Il PDF non è stato scritto: %1.").arg(fault);
        };
    } else {
        write = [rows = summary_.sharedRows(), path] { return qs(writeTextFile(path, summaryCsv(*rows))); };
    }
    exportButton_->setEnabled(false);
    exportWatcher_ = new QFutureWatcher<QString>(this);
    connect(exportWatcher_, &QFutureWatcher<QString>::finished, this, [this, path] {
        const std::string problem = exportWatcher_->result().toStdString();
        exportWatcher_->deleteLater();
        exportWatcher_ = nullptr;
        exportButton_->setEnabled(true);
        host_.runEvent(kExport, [this, &path, &problem] { summary_.exported(path, problem); });
        emit exported();
    });
    exportWatcher_->setFuture(QtConcurrent::run(std::move(write)));
}

ORVA_RESULT_WINDOW("summary", SummaryWindow)

}  // namespace orva::ui
