#include "ui/identification_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace orva::ui {

namespace {

using namespace identificazione;

}  // namespace

IdentificationWindow::IdentificationWindow(WindowHost& host, AnalysisController& analysis)
    : ResultWindow(host, analysis) {
    // "Calcola", the chosen row, "Usa nella capacità" and the outcome.
    auto* controls = new QGroupBox(QStringLiteral("Dati in uso"));
    auto* controlsGrid = new QGridLayout(controls);
    controlsGrid->addWidget(calcolaRow(), 0, 0, 1, 4);
    controlsGrid->addWidget(new QLabel(captionOf(kChosenRow)), 1, 0);
    QLineEdit* chosen = inputField(kChosenRow);
    chosen->setMaximumWidth(host.scale().x(800));
    controlsGrid->addWidget(chosen, 1, 1);
    auto* use = new QPushButton(captionOf(kUseInCapability));
    use->setObjectName(QString::fromStdString(kUseInCapability));
    connect(use, &QPushButton::clicked, this, [this] {
        host_.runEvent(kUseInCapability, [this] { app_.forms().click(kUseInCapability); });
    });
    controlsGrid->addWidget(use, 1, 2);
    controlsGrid->setColumnStretch(3, 1);
    controlsGrid->addWidget(new QLabel(captionOf(kOutcomeField)), 2, 0);
    controlsGrid->addWidget(sentenceField(kOutcomeField), 2, 1, 1, 3);

    // The table, one row per distribution in AICc order.
    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    const QString headings[] = {QStringLiteral("grafico"),  QStringLiteral("#"),       QStringLiteral("distribuzione"),
                                QStringLiteral("parametri"), QStringLiteral("log-verosim."), QStringLiteral("AICc"),
                                QStringLiteral("A²"),        QStringLiteral("p"),       QStringLiteral("p rapp. verosim."),
                                QStringLiteral("nota")};
    for (int c = 0; c < 10; ++c) grid->addWidget(header(headings[c]), 0, c);
    for (int r = 0; r < kRows; ++r) {
        const std::string name = tick(r);
        auto* box = new QCheckBox;
        box->setObjectName(QString::fromStdString(name));
        box->setChecked(app_.forms().value(name) == 1);
        box->setToolTip(captionOf(name));
        host.addView(name, box);
        // A box ticked or cleared redraws the plots (the fits stay).
        connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
            host_.runEvent(name, [this, name, on] { app_.forms().setValue(name, on ? 1 : 0); });
            calcola();
        });
        grid->addWidget(box, r + 1, 0);
        grid->addWidget(new QLabel(QString::number(r + 1)), r + 1, 1);
        for (int c = kName; c < kNote; ++c) grid->addWidget(outputField(cell(c, r)), r + 1, c);
        grid->addWidget(sentenceField(cell(kNote, r)), r + 1, kNote);
    }
    grid->setColumnStretch(kParameters, 2);
    grid->setColumnStretch(kNote, 3);
    auto* scroll = new QScrollArea;
    scroll->setWidget(table);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);

    // The table above the plots, the border between them movable.
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(scroll);
    split->addWidget(makeChart());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(controls);
    layout->addWidget(split, 1);
}

ORVA_RESULT_WINDOW("identify", IdentificationWindow)

}  // namespace orva::ui
