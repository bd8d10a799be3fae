#include "ui/summary_window.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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
        return QFileDialog::getSaveFileName(this, QStringLiteral("Esporta il riepilogo"),
                                            QStringLiteral("riepilogo.csv"), QStringLiteral("Tabelle CSV (*.csv)"));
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
    grid->addWidget(calcolaRow(), row, 0, 1, 6);
    grid->addWidget(new QLabel(captionOf(kOutcomeField)), row + 1, 0);
    grid->addWidget(sentenceField(kOutcomeField), row + 1, 1, 1, 5);
    for (int c : {1, 3, 5}) grid->setColumnStretch(c, 1);

    // The rows, worst Ppk first.
    QTableView* table = rowsView([this] { return summary_.table(); }, kPpk);
    auto* tools = new QHBoxLayout;
    tools->addWidget(rowsFilter(), 1);
    auto* exporting = new QPushButton(QStringLiteral("Esporta CSV…"));
    exporting->setObjectName(qs(kExport));
    connect(exporting, &QPushButton::clicked, this, &SummaryWindow::exportCsv);
    tools->addWidget(exporting);
    auto* hint = new QLabel(QStringLiteral("Doppio clic su una riga: apre il suo file nella finestra principale."));
    hint->setWordWrap(true);

    connect(this, &ResultWindow::rowActivated, this,
            [this](int r) { host_.openFile(qs(summary_.rowPath(static_cast<std::size_t>(r)))); });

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

void SummaryWindow::exportCsv() {
    const QString chosen = chooseExport_();
    host_.runEvent(kExport, [this, &chosen] { summary_.exportCsv(chosen.toStdString()); });
}

ORVA_RESULT_WINDOW("summary", SummaryWindow)

}  // namespace orva::ui
