#include "ui/capability_window.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

#include "app/capability_controls.h"
#include "ui/chart_window.h"
#include "ui/main_window.h"

namespace orva::ui {

namespace {

using namespace capacita;

QString qs(const std::string& s) { return QString::fromStdString(s); }

const QColor kChartBackground(Qt::white);

}  // namespace

// ---- the chart ------------------------------------------------------------------------

CapabilityChart::CapabilityChart(OrvaApp& app, const TwipsScale& scale, QWidget* parent)
    : QWidget(parent), app_(app), scale_(scale) {
    setObjectName("Form9.Chart");
    setMinimumSize(scale_.size(6000, 3600));
    saveAction_ = new QAction(QStringLiteral("Salva grafico…"), this);
    saveAction_->setShortcut(QKeySequence::Save);
    saveAction_->setShortcutContext(Qt::WindowShortcut);
    connect(saveAction_, &QAction::triggered, this, [this] {
        saveChartWithDialog(this, saveAction_->text(), [this](const QString& path) { return saveTo(path); });
    });
    addAction(saveAction_);
}

void CapabilityChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintDrawing(p, size());
}

void CapabilityChart::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The chart is recorded again at the new size, so that it always fills the widget.
    app_.setCapabilityChartSize(static_cast<float>(scale_.twipsX(width())), static_cast<float>(scale_.twipsY(height())));
}

void CapabilityChart::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    menu.addAction(saveAction_);
    menu.exec(e->globalPos());
}

void CapabilityChart::paintDrawing(QPainter& p, QSize size) const {
    paintChart(p, app_.capabilityChart(), scale_, size, kChartBackground, font());
}

QImage CapabilityChart::image() const {
    return chartImage(size(), [this](QPainter& p, QSize s) { paintDrawing(p, s); });
}

bool CapabilityChart::saveTo(const QString& path) const {
    return saveChart(path, size(), scale_.dpiX, QString::fromUtf8(kCaption),
                     [this](QPainter& p, QSize s) { paintDrawing(p, s); });
}

// ---- the window -------------------------------------------------------------------------

CapabilityWindow::CapabilityWindow(MainWindow& main, const TwipsScale& scale)
    : QWidget(nullptr, Qt::Window), main_(main), app_(main.app()) {
    setObjectName(kWindow);
    const Control& form = app_.forms().get(kWindow);
    setWindowTitle(qs(form.caption));
    resize(scale.size(form.width, form.height));
    // On a smaller screen the window takes what there is; its figures scroll.
    if (const QScreen* screen = main.screen())
        resize(size().boundedTo(screen->availableGeometry().size() - QSize(16, 48)));

    // A value shown by the model: a framed, selectable label.
    auto output = [&](const std::string& name) {
        auto* label = new QLabel(qs(app_.forms().text(name)));
        label->setObjectName(qs(name));
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setMinimumWidth(scale.x(1000));
        main_.addView(name, label);
        return label;
    };
    // A sentence shown by the model: a label that wraps.
    auto sentence = [&](const std::string& name) {
        auto* label = new QLabel(qs(app_.forms().text(name)));
        label->setObjectName(qs(name));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        main_.addView(name, label);
        return label;
    };
    auto header = [](const QString& text) {
        auto* label = new QLabel(text);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    auto caption = [&](const char* array, int index) { return qs(app_.forms().get(field(array, index)).caption); };

    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);

    // The specification: what the user types, and "Calcola".
    auto* limits = new QGroupBox(QStringLiteral("Limiti di specifica"));
    auto* limitsForm = new QFormLayout(limits);
    for (int i = 0; i < kInputs; ++i) {
        const std::string name = field(kInput, i);
        auto* edit = new QLineEdit(qs(app_.forms().text(name)));
        edit->setObjectName(qs(name));
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
            main_.runEvent(name, [this, name, t = text.toStdString()] { app_.forms().setText(name, t); });
        });
        connect(edit, &QLineEdit::returnPressed, this, &CapabilityWindow::calcola);
        main_.addView(name, edit);
        limitsForm->addRow(caption(kInput, i), edit);
        if (i == kLsl) edit->setFocus();  // the window opens ready for the lower limit
    }
    calcola_ = new QPushButton(qs(app_.forms().get(kCalcola).caption));
    calcola_->setObjectName(qs(kCalcola));
    connect(calcola_, &QPushButton::clicked, this, &CapabilityWindow::calcola);
    busyBar_ = new QProgressBar;
    busyBar_->setRange(0, 0);  // no end known: the bar runs to and fro
    busyBar_->setTextVisible(false);
    busyText_ = new QLabel(QStringLiteral("Calcolo in corso…"));
    for (QWidget* w : {static_cast<QWidget*>(busyBar_), static_cast<QWidget*>(busyText_)}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
        w->hide();
    }
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(calcola_);
    buttonRow->addWidget(busyText_);
    buttonRow->addWidget(busyBar_, 1);
    limitsForm->addRow(buttonRow);
    limitsForm->addRow(qs(app_.forms().get(kOutcomeField).caption), sentence(kOutcomeField));
    stack->addWidget(limits);

    auto* data = new QGroupBox(QStringLiteral("Dati"));
    auto* dataGrid = new QGridLayout(data);
    const QString summaries[] = {QStringLiteral("N"), QStringLiteral("media"), QStringLiteral("σ globale (N − 1)"),
                                 QStringLiteral("σ entro (MR medio / 1.128)")};
    for (int i = 0; i < kSummaries; ++i) {
        dataGrid->addWidget(new QLabel(summaries[i]), i / 2, 2 * (i % 2));
        dataGrid->addWidget(output(field(kSummary, i)), i / 2, 2 * (i % 2) + 1);
    }
    stack->addWidget(data);

    // The indices: the within column (Cp…) beside the overall one (Pp…).
    auto* indices = new QGroupBox(QStringLiteral("Indici di capacità (distribuzione normale)"));
    auto* grid = new QGridLayout(indices);
    grid->addWidget(header(QStringLiteral("σ entro")), 0, 1);
    grid->addWidget(header(QStringLiteral("intervallo di confidenza")), 0, 2);
    grid->addWidget(header(QStringLiteral("σ globale")), 0, 4);
    grid->addWidget(header(QStringLiteral("intervallo di confidenza")), 0, 5);
    const struct {
        const char* within;
        const char* overall;
        int index;
        bool interval;
    } rows[] = {{"Cp", "Pp", kCp, true}, {"CPL", "PPL", kCpl, false}, {"CPU", "PPU", kCpu, false},
                {"Cpk", "Ppk", kCpk, true}};
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.within)), row, 0);
        grid->addWidget(output(field(kIndexArray, r.index)), row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(r.overall)), row, 3);
        grid->addWidget(output(field(kIndexArray, kPp + r.index)), row, 4);
        if (r.interval) {
            grid->addWidget(output(field(kIndexArray, r.index + 1)), row, 2);
            grid->addWidget(output(field(kIndexArray, kPp + r.index + 1)), row, 5);
        }
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Cpm")), row, 0);
    grid->addWidget(output(field(kIndexArray, kCpm)), row, 1);
    stack->addWidget(indices);

    auto* ppm = new QGroupBox(QStringLiteral("Parti per milione fuori specifica"));
    auto* ppmGrid = new QGridLayout(ppm);
    const QString columns[] = {QStringLiteral("osservate"), QStringLiteral("attese (σ globale)"),
                               QStringLiteral("attese (σ entro)")};
    const QString sides[] = {QStringLiteral("sotto LSL"), QStringLiteral("sopra USL"), QStringLiteral("totale")};
    for (int c = 0; c < 3; ++c) ppmGrid->addWidget(header(columns[c]), 0, c + 1);
    for (int r = 0; r < 3; ++r) {
        ppmGrid->addWidget(new QLabel(sides[r]), r + 1, 0);
        for (int c = 0; c < 3; ++c) ppmGrid->addWidget(output(field(kPpmArray, 3 * c + r)), r + 1, c + 1);
    }
    stack->addWidget(ppm);

    auto* normality = new QGroupBox(QStringLiteral("Normalità: test di Anderson-Darling"));
    auto* normalityGrid = new QGridLayout(normality);
    const QString adNames[] = {QStringLiteral("A²"), QStringLiteral("A*²"), QStringLiteral("p-value")};
    for (int i = 0; i < 3; ++i) {
        normalityGrid->addWidget(new QLabel(adNames[i]), 0, 2 * i);
        normalityGrid->addWidget(output(field(kNormalityArray, i)), 0, 2 * i + 1);
    }
    normalityGrid->addWidget(sentence(field(kNormalityArray, kAdVerdict)), 1, 0, 1, 6);
    stack->addWidget(normality);

    auto* johnson = new QGroupBox(QStringLiteral("Capacità non normale: distribuzione di Johnson"));
    auto* johnsonGrid = new QGridLayout(johnson);
    johnsonGrid->addWidget(header(QStringLiteral("automatica")), 0, 1);
    johnsonGrid->addWidget(header(QStringLiteral("del pannello Johnson")), 0, 2);
    const QString johnsonRows[] = {QStringLiteral("famiglia"),
                                   QStringLiteral("ε"),
                                   QStringLiteral("λ"),
                                   QStringLiteral("γ"),
                                   QStringLiteral("η"),
                                   QStringLiteral("z della ricerca"),
                                   QStringLiteral("p-value di Anderson-Darling"),
                                   QStringLiteral("PPM attese sotto LSL"),
                                   QStringLiteral("PPM attese sopra USL"),
                                   QStringLiteral("PPM attese totali"),
                                   QStringLiteral("Pp (percentili)"),
                                   QStringLiteral("Ppk (percentili)")};
    for (int r = 0; r < kJohnsonNote; ++r) {
        johnsonGrid->addWidget(new QLabel(johnsonRows[r]), r + 1, 0);
        johnsonGrid->addWidget(output(field(kAutomatic, r)), r + 1, 1);
        johnsonGrid->addWidget(output(field(kPanel, r)), r + 1, 2);
    }
    johnsonGrid->addWidget(sentence(field(kAutomatic, kJohnsonNote)), kJohnsonNote + 1, 1);
    johnsonGrid->addWidget(sentence(field(kPanel, kJohnsonNote)), kJohnsonNote + 1, 2);
    johnsonGrid->setColumnStretch(1, 1);
    johnsonGrid->setColumnStretch(2, 1);
    stack->addStretch(1);

    // The normal figures at the left, scrolling when the window is too small
    // for them; the chart above the Johnson figures at the right.
    auto* scroll = new QScrollArea;
    scroll->setWidget(column);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from field to field, not to the frame
    scroll->setMinimumWidth(column->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 4);
    chart_ = new CapabilityChart(app_, scale, this);
    auto* right = new QVBoxLayout;
    right->addWidget(chart_, 1);
    right->addWidget(johnson);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(right, 1);
}

CapabilityWindow::~CapabilityWindow() {
    // A study still running ends in a fraction of a second; its thread, which
    // studyDone would have given back, goes with the window.
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

void CapabilityWindow::calcola() {
    if (busy()) return;
    input_.reset();
    main_.runEvent(kCalcola, [this] { input_ = app_.capabilityInput(); });
    if (!input_) return;
    // The study reads only its input: it runs on a thread of its own. A fault
    // in it travels in the future and is shown on the window's thread.
    auto task = std::make_shared<std::packaged_task<CapabilityStudy()>>(
        [input = *input_] { return runCapabilityStudy(input); });
    study_ = task->get_future();
    worker_ = QThread::create([task] { (*task)(); });
    connect(worker_, &QThread::finished, this, &CapabilityWindow::studyDone);
    setBusy(true);
    worker_->start();
}

void CapabilityWindow::studyDone() {
    worker_->deleteLater();
    worker_ = nullptr;
    main_.runEvent(kCalcola, [this] { app_.showCapability(*input_, study_.get()); });
    setBusy(false);
    chart_->update();
    emit studyShown();
}

void CapabilityWindow::setBusy(bool on) {
    calcola_->setEnabled(!on);
    busyBar_->setVisible(on);
    busyText_->setVisible(on);
    if (on) setCursor(Qt::BusyCursor);
    else unsetCursor();
}

}  // namespace orva::ui
