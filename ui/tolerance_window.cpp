// The window "Intervalli di tolleranza": coverage, confidence, one- or
// two-sided, the bootstrap's resamples and seed, and "Calcola" at the left
// with the limits of each method under them; the chart at the right.
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/tolerance_controller.h"
#include "ui/result_window.h"

namespace orva::ui {

namespace {

using namespace tolleranza;

class ToleranceWindow : public ResultWindow {
public:
    ToleranceWindow(WindowHost& host, AnalysisController& analysis) : ResultWindow(host, analysis) {
        auto* column = new QWidget;
        auto* left = new QVBoxLayout(column);

        auto* settings = new QGroupBox(QStringLiteral("Copertura e confidenza"));
        auto* form = new QFormLayout(settings);
        for (const int i : {kCoverage, kConfidence}) {
            QLineEdit* edit = inputField(field(kInput, i));
            form->addRow(captionOf(field(kInput, i)), edit);
            if (i == kCoverage) edit->setFocus();
        }
        form->addRow(checkField(kOneSided));
        for (const int i : {kResamples, kSeed}) form->addRow(captionOf(field(kInput, i)), inputField(field(kInput, i)));
        form->addRow(calcolaRow());
        form->addRow(captionOf(kOutcomeField), sentenceField(kOutcomeField));
        left->addWidget(settings);

        // A group per method: its figures, then its note.
        auto group = [&](const QString& title, const char* array, int count, bool lastIsNote) {
            auto* box = new QGroupBox(title);
            auto* grid = new QGridLayout(box);
            const int figures = lastIsNote ? count - 1 : count;
            for (int i = 0; i < figures; ++i) {
                QString caption = captionOf(field(array, i));
                caption = caption.mid(caption.indexOf(',') + 1).trimmed();  // the method is the group's title
                grid->addWidget(new QLabel(caption), i, 0);
                grid->addWidget(outputField(field(array, i)), i, 1);
            }
            if (lastIsNote) grid->addWidget(sentenceField(field(array, count - 1)), figures, 0, 1, 2);
            grid->setColumnStretch(1, 1);
            left->addWidget(box);
        };
        group(QStringLiteral("Normale (fattore k esatto)"), kNormalArray, kNormals, false);
        group(QStringLiteral("Non parametrico (valori ordinati)"), kNonparametricArray, kNonparametrics, true);
        group(QStringLiteral("Distribuzione di Johnson (bootstrap parametrico)"), kJohnsonArray, kJohnsons, true);
        group(QStringLiteral("Distribuzione identificata (bootstrap parametrico)"), kBestFitArray, kBestFits, true);
        left->addStretch(1);

        // The figures at the left, scrolling when the window is too small
        // for them; the chart at the right.
        auto* scroll = new QScrollArea;
        scroll->setWidget(column);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setMinimumWidth(column->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 4);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(scroll);
        layout->addWidget(makeChart(), 1);
    }
};

}  // namespace

ORVA_RESULT_WINDOW("tolerance", ToleranceWindow)

}  // namespace orva::ui
