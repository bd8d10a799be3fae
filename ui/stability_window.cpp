// The window "Stabilità della scelta": the resamples and the seed, "Calcola"
// and the shares of the resamples in each region at the left; the cloud of
// the resamples over the regions of the β1–β2 plane at the right.
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/stability_controller.h"
#include "ui/result_window.h"

namespace orva::ui {

namespace {

using namespace stabilita;

class StabilityWindow : public ResultWindow {
public:
    StabilityWindow(WindowHost& host, AnalysisController& analysis) : ResultWindow(host, analysis) {
        auto* left = new QVBoxLayout;
        auto* settings = new QGroupBox(QStringLiteral("Bootstrap"));
        auto* form = new QFormLayout(settings);
        for (int i = 0; i < kInputs; ++i) {
            QLineEdit* edit = inputField(field(kInput, i));
            form->addRow(captionOf(field(kInput, i)), edit);
            if (i == kResamples) edit->setFocus();
        }
        form->addRow(calcolaRow());
        form->addRow(captionOf(kOutcomeField), sentenceField(kOutcomeField));
        left->addWidget(settings);

        auto* figures = new QGroupBox(QStringLiteral("Famiglia di Johnson dei ricampionamenti"));
        auto* grid = new QFormLayout(figures);
        for (int i = 0; i < kSentence; ++i) grid->addRow(captionOf(field(kFigureArray, i)), outputField(field(kFigureArray, i)));
        grid->addRow(sentenceField(field(kFigureArray, kSentence)));
        left->addWidget(figures);
        left->addStretch(1);

        auto* layout = new QHBoxLayout(this);
        layout->addLayout(left);
        layout->addWidget(makeChart(), 1);
    }
};

}  // namespace

ORVA_RESULT_WINDOW("stability", StabilityWindow)

}  // namespace orva::ui
