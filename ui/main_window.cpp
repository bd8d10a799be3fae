#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "app/capability_controller.h"
#include "app/main_window_controls.h"
#include "app/reference_controls.h"
#include "app/subgroup_fields.h"
#include "ui/background_job.h"
#include "ui/busy_row.h"
#include "ui/catalogue_widgets.h"
#include "ui/chart_window.h"
#include "ui/column_dialog.h"
#include "ui/file_drop.h"
#include "ui/keyboard.h"
#include "ui/load_status.h"
#include "ui/paste_values.h"
#include "ui/recent_files.h"
#include "ui/reference_window.h"
#include "ui/report_export.h"
#include "ui/settings.h"
#include "ui/vector_state.h"
#include "ui/window_registry.h"

namespace orva::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

const QString kLastFolder = QStringLiteral("file/ultimaCartella");
// The status bar before any data set, and at "1. Analisi Statistica I" without one.
const QString kOpenHint = QStringLiteral("Aprire un file di dati con Ctrl+O");
const QString kNoDataYet = QStringLiteral("Nessun dato: aprire prima un file di dati con Ctrl+O");
const QString kNotAvailable = QStringLiteral("non ancora disponibile");
// The main menu's entries of analyses, as against its headings and "9. Exit".
constexpr int kAnalysisEntries[] = {4, 5, 6, 7, 9, 10, 11};

// The fields of the capability window kept across runs, with their keys:
// the confidence level and the subgroup size are the user's habit; the
// limits are not kept, they belong to the data.
struct KeptField {
    std::string control;
    QString key;
};
const std::vector<KeptField>& keptFields() {
    static const std::vector<KeptField> kept{
        {capacita::field(capacita::kInput, capacita::kConfidence), QStringLiteral("capacita/livelloDiConfidenza")},
        {subgroupField(capacita::kWindow, kSubgroupSize), QStringLiteral("capacita/dimensioneSottogruppo")},
    };
    return kept;
}

}  // namespace

QString dialogStartFolder(const QString& home) {
    const QDir orva(QDir(home).filePath("ORVA"));
    return orva.exists() ? orva.path() : home;
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), app_(std::make_unique<OrvaApp>()), scale_(TwipsScale::ofScreen()) {
    setObjectName(mainwin::kWindow);
    const Control& form = app_->forms().get(mainwin::kWindow);
    setWindowTitle(qs(form.caption));

    messageSink_ = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    decimalCommaQuestion_ = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::NoButton, this);
        QPushButton* read = box.addButton(QStringLiteral("Leggi con la virgola decimale"), QMessageBox::AcceptRole);
        box.setDefaultButton(read);
        box.setEscapeButton(box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole));
        box.exec();
        return box.clickedButton() == read;
    };
    fileChooser_ = [this] {
        // Qt's own dialog, which speaks Italian whatever the desktop; in the
        // last folder a file was opened from (decisions F8).
        QString start = lastFolder_;
        if (start.isEmpty() || !QDir(start).exists()) start = dialogStartFolder(QDir::homePath());
        return QFileDialog::getOpenFileName(
            this, QString(), start,
            QStringLiteral("Dati e tabelle (*.txt *.csv *.tsv *.xlsx *.ods *.dat);;Tutti i file (*)"), nullptr,
            QFileDialog::DontUseNativeDialog);
    };
    columnChooser_ = [this](const QString& path, std::shared_ptr<const sheets::TableRead> table,
                            const SheetReader& readSheet) -> std::optional<AppHost::ColumnChoice> {
        ColumnDialog dialog(QFileInfo(path).fileName(), std::move(table), readSheet, this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.choice();
    };
    quit_ = [] { QCoreApplication::quit(); };

    auto runEvent = [this](const std::string& control, const std::function<void()>& handler) {
        return this->runEvent(control, handler);
    };
    widgets_ = new CatalogueWidgets(*app_, scale_, runEvent, [this](QGroupBox* panel) {
        letEnterPressButtons(panel);
        chainTabOrder();
    }, this);
    windows_ = new SecondaryWindows(
        app_->forms(),
        [this](const std::string& form) { this->runEvent(form, [this, form] { app_->windowClosedByUser(form); }); },
        [this] { return eventDepth_ > 0; }, this);

    buildMenus();

    // The client area at its twips size; on a screen smaller than that, the
    // scroll area around it scrolls it.
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    client_ = new QWidget;
    QFont font = client_->font();
    font.setPointSizeF(kWindowFontPoints);
    font.setStretch(QFont::SemiCondensed);
    client_->setFont(font);
    client_->setFixedSize(scale_.size(form.width, form.height));
    widgets_->build(client_);
    letPasteValues(widgetOf(mainwin::kDataList), [this](const QString& text) { pasteValues(text); });
    acceptFileDrops(this, [this](const QString& path) { openFile(path); });
    scroller->setWidget(client_);
    // Its fixed size keeps the client as it is; "resizable" lets the scroll
    // area drop its scroll bars whenever the viewport can hold it (otherwise
    // bars shown once would stay in a window exactly as large as the layout).
    scroller->setWidgetResizable(true);
    setCentralWidget(scroller);

    loadStatus_ = new QLabel(statusBar());
    loadStatus_->setObjectName("loadStatus");
    loadStatus_->setText(kOpenHint);
    statusBar()->addWidget(loadStatus_, 1);
    loads_ = new BackgroundJob(this);
    connect(loads_, &BackgroundJob::finished, this, &MainWindow::loadRead);
    loadBusy_ = new BusyRow(QString(), QStringLiteral("loadAnnulla"), statusBar());
    statusBar()->addPermanentWidget(loadBusy_);
    connect(loadBusy_, &BusyRow::annulla, this, &MainWindow::cancelLoad);
    buildKeyboard();
    markEntriesNotAvailable();

    registerWindow(windows::kChart, [this]() -> QWidget* {
        auto* w = new ChartWindow(*app_, scale_);
        w->setFont(client_->font());
        placeChartWindow(w);
        return w;
    });
    registerReferenceWindows(*this);
    // The window of every analysis beyond the panels, made by the class its
    // ui/ file registers for it.
    for (const auto& analysis : app_->analyses()) {
        AnalysisController* a = analysis.get();
        registerWindow(a->window(), [this, a]() -> QWidget* { return makeResultWindow(*this, *a); });
    }

    app_->forms().setObserver(this);
    app_->setHost(this);
    fitToScreen();
    restoreSettings();
}

MainWindow::~MainWindow() {
    // Its place is stored here, not again as the base class hides it: that
    // would come after the wait for the settings below.
    forgetGeometry(this);
    storeSettings();
    // A load still being read stops at its next look at its progress.
    loads_->abandon();
    app_->forms().setObserver(nullptr);
    app_->setHost(nullptr);
    delete windows_;
    windows_ = nullptr;
    // The views read the controls of app_, which goes before the base class
    // deletes its children.
    delete takeCentralWidget();
    // Everything stored (the secondary windows' places as they went too) on disk.
    waitForStoredSettings();
}

void MainWindow::registerWindow(const std::string& form, std::function<QWidget*()> make) {
    // Every secondary window where the user last left it.
    windows_->registerWindow(form, [form, make = std::move(make)] {
        QWidget* w = make();
        rememberGeometry(w, qs(form));
        return w;
    });
}

// ---- settings ------------------------------------------------------------------------

void MainWindow::restoreSettings() {
    // A place restored was taken with the window manager's frame: no
    // second fit once the frame is known.
    if (rememberGeometry(this, qs(mainwin::kWindow))) fittedWithFrame_ = true;
    // The place may be of another screen: larger than this one's room, the
    // window is fitted to it again; otherwise only moved fully onto it.
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        const QRect placed = frameGeometry();
        if (placed.width() > room.width() || placed.height() > room.height())
            fitToScreen();
        else if (!room.contains(placed))
            move(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()),
                 std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
    }
    const std::unique_ptr<QSettings> settings = orvaSettings();
    lastFolder_ = settings->value(kLastFolder).toString();
    for (const KeptField& f : keptFields())
        if (const QString text = settings->value(f.key).toString(); !text.isEmpty())
            app_->forms().setText(f.control, text.toStdString());
}

void MainWindow::storeSettings() {
    storeGeometry(this, qs(mainwin::kWindow));
    for (const KeptField& f : keptFields()) storeSetting(f.key, qs(app_->forms().text(f.control)));
}

QString MainWindow::saveName(const QString& title, const QString& suffix, const QString& filter) {
    // In the data file's folder, named after it (decisions F8).
    const QString base = QFileInfo(qs(app_->fileName())).completeBaseName();
    QString path = QFileDialog::getSaveFileName(this, title, QDir(dataFolder()).filePath(base + suffix), filter,
                                                nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    return path;
}

QString MainWindow::dataFolder() const {
    const QFileInfo data(qs(app_->fileName()));
    return data.isAbsolute() || data.exists() ? data.absolutePath() : dialogStartFolder(QDir::homePath());
}

// ---- menus -------------------------------------------------------------------------

void MainWindow::buildMenus() {
    // "&" marks the letter that opens a menu or runs an entry with Alt.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] {
        // CommonDialog1: a cancelled dialog gives the empty name.
        openFile(fileChooser_());
    });
    recent_ = new RecentFiles(
        file->addMenu(QStringLiteral("&Recenti")), [this](const QString& path) { openFile(path); },
        [this](const QString& text) { messageSink_(text); });
    export_ = new ReportExport(
        *app_, [this](const QString& text) { messageSink_(text); },
        [this](const QString& path) {
            statusBar()->showMessage(QStringLiteral("Scritto: %1").arg(QDir::toNativeSeparators(path)), 10000);
        },
        this);
    file->addSeparator();
    connect(file->addAction(QStringLiteral("Esporta rapporto &PDF…")), &QAction::triggered, this, [this] {
        if (const QString path = saveName(QStringLiteral("Esporta rapporto PDF"), QStringLiteral(".pdf"),
                                          QStringLiteral("PDF (*.pdf)"));
            !path.isEmpty())
            export_->exportPdf(path);
    });
    connect(file->addAction(QStringLiteral("Esporta in &Excel…")), &QAction::triggered, this, [this] {
        if (const QString path = saveName(QStringLiteral("Esporta in Excel"), QStringLiteral(".xlsx"),
                                          QStringLiteral("Cartella di lavoro di Excel (*.xlsx)"));
            !path.isEmpty())
            export_->exportWorkbook(path);
    });
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    connect(view->addAction(QStringLiteral("&Data")), &QAction::triggered, this,
            [this] { runEvent(menubar::kData, [this] { app_->Data_Click(); }); });
    connect(view->addAction(QStringLiteral("&Istogram+Normal Distr.")), &QAction::triggered, this,
            [this] { runEvent(menubar::kHistogram, [this] { app_->Istogram_Click(); }); });
    // The analyses beyond the panels, each in a window of its own.
    QMenu* analyses = menuBar()->addMenu(QStringLiteral("&Analisi"));
    for (const auto& analysis : app_->analyses()) {
        AnalysisController* a = analysis.get();
        connect(analyses->addAction(qs(a->menuText())), &QAction::triggered, this,
                [this, a] { runEvent(a->key(), [a] { a->open(); }); });
    }
}

QAction* MainWindow::menuAction(const QString& text) const {
    for (QAction* menu : menuBar()->actions())
        if (menu->menu())
            for (QAction* a : menu->menu()->actions())
                if (QString(a->text()).remove(QLatin1Char('&')) == text) return a;
    return nullptr;
}

void MainWindow::buildKeyboard() {
    letEnterPressButtons(client_);
    letShiftF10OpenContextMenus(QCoreApplication::instance());
    chainTabOrder();
    focusMark_ = new FocusMark(client_);
}

void MainWindow::chainTabOrder() {
    QWidget* previous = nullptr;
    for (const std::string& name : tabOrder(app_->forms())) {
        QWidget* w = widgets_->builtWidget(name);
        if (!w || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

// ---- the screen ----------------------------------------------------------------------

QScrollArea* MainWindow::scrollArea() const { return qobject_cast<QScrollArea*>(centralWidget()); }

void MainWindow::fitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    // The frame and title bar the window manager puts around the window;
    // before it has framed the window, those of a framed window of the
    // platform.
    QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull()) {
        const int side = scale_.x(ChartSurface::kFrameWidth / 2);
        frame = QMargins(side, scale_.y(ChartSurface::kFrameHeight) - side, side, side);
    }
    const QSize content(client_->width(),
                        client_->height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    const QRect available = screen->availableGeometry();
    const QSize room = available.size().shrunkBy(frame);
    // A scroll bar that one direction needs takes room from the other: the
    // window grows by it where the screen allows.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea());
    QSize wanted = content;
    if (content.height() > room.height()) wanted.rwidth() += bar;
    if (content.width() > room.width()) wanted.rheight() += bar;
    setMaximumSize(wanted);  // never larger than the layout
    const QSize fitted = wanted.boundedTo(room);
    resize(fitted);
    // Wholly on the screen, title bar included.
    const QRect placed(frameGeometry().topLeft(), fitted.grownBy(frame));
    if (!available.contains(placed))
        move(std::clamp(placed.left(), available.left(), available.right() + 1 - placed.width()),
             std::clamp(placed.top(), available.top(), available.bottom() + 1 - placed.height()));
}

void MainWindow::fitOnceFramed() {
    if (fittedWithFrame_ || !isVisible() || frameGeometry() == geometry()) return;
    fittedWithFrame_ = true;
    fitToScreen();
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    fitOnceFramed();  // some platforms know the frame as soon as the window shows
}

void MainWindow::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    fitOnceFramed();  // a window manager's, once it has placed the window
}

// ---- the status bar --------------------------------------------------------------------

QString MainWindow::loadStatus() const { return app_->fileName().empty() ? QString() : loadStatus_->text(); }

QString MainWindow::statusText() const {
    const QString transient = statusBar()->currentMessage();
    return transient.isEmpty() ? loadStatus_->text() : transient;
}

void MainWindow::placeChartWindow(QWidget* chart) const {
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    // Not yet framed: its frame will be as wide as the main window's.
    const int width = chart->width() + (frameGeometry().width() - geometry().width());
    // Beside the main window where the screen has room; else right of the
    // panels, so that it covers none of their results; else at the right
    // of the screen.
    int panelsRight = 0;
    for (const Control& c : app_->forms().all())
        if (c.kind == ControlKind::Frame && c.parent == mainwin::kWindow && c.name != menu::kFrame &&
            c.name != submenu::kFrame)
            panelsRight = std::max(panelsRight, c.left + c.width);
    const int besideWindow = frameGeometry().right() + 1;
    const int besidePanels = client_->mapToGlobal(QPoint(scale_.x(panelsRight), 0)).x();
    int x = avail.right() + 1 - width;
    if (besideWindow + width <= avail.right() + 1) x = besideWindow;
    else if (besidePanels + width <= avail.right() + 1) x = besidePanels;
    chart->move(std::max(avail.left(), x), std::max(avail.top(), frameGeometry().top()));
}

void MainWindow::markEntriesNotAvailable() {
    for (const int i : kAnalysisEntries) {
        bool bound = false;
        for (const auto& a : app_->analyses()) {
            const std::vector<int> entries = a->mainMenuEntries();
            bound = bound || std::find(entries.begin(), entries.end(), i) != entries.end();
        }
        if (QWidget* label = widgetOf(ctl(menu::kItems, i)); label && !bound) label->setToolTip(kNotAvailable);
    }
}

void MainWindow::explainDeadEnd(const std::string& control) {
    // The entries that do nothing say why, in the status bar.
    if (control == menu::kAnalysis1 && app_->fileName().empty()) {
        statusBar()->showMessage(kNoDataYet, 10000);
        return;
    }
    if (QWidget* label = widgetOf(control); label && !label->toolTip().isEmpty() && control.rfind("Label1(", 0) == 0)
        statusBar()->showMessage(QStringLiteral("%1: %2").arg(shownCaption(control).trimmed(), label->toolTip()), 10000);
}

void MainWindow::dataLoaded() {
    showLoadStatus();
    statusBar()->clearMessage();
    export_->dataLoaded();
    // The windows of the analyses: their figures were of the data before.
    for (const auto& a : app_->analyses())
        if (auto* w = qobject_cast<ResultWindow*>(windowOf(a->window()))) w->dataChanged();
    // The keyboard where the new values are.
    if (QWidget* list = widgetOf(mainwin::kDataList); list && list->isVisible()) list->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showLoadStatus() { loadStatus_->setText(loadStatusText(*app_)); }

// ---- events ------------------------------------------------------------------------

void MainWindow::addView(const std::string& name, QWidget* widget) { widgets_->addView(name, widget); }

QFont MainWindow::windowFont() const { return client_->font(); }

void MainWindow::openFile(const QString& path, const OpenRequest& request) {
    if (path.isEmpty()) return;  // a cancelled dialog: nothing changes
    startLoad(QStringLiteral("Lettura di «%1»…").arg(QFileInfo(path).fileName()),
              [read = fileReader_, name = path.toStdString(), request](Progress& progress) {
                  return read(name, request, progress);
              },
              [this, path](bool ok) {
                  // A refused file (which says why in its message) leaves the
                  // line of the data set in use; so does a table whose column
                  // dialog was cancelled.
                  if (!ok || !app_->lastMessage().empty() || app_->fileName() != path.toStdString()) return;
                  dataLoaded();
                  recent_->add(path);
                  lastFolder_ = QFileInfo(path).absolutePath();
                  storeSetting(kLastFolder, lastFolder_);
              });
}

void MainWindow::pasteValues(const QString& text) {
    startLoad(QStringLiteral("Lettura degli appunti…"),
              [t = text.toStdString()](Progress& progress) { return readClipboard(t, progress); },
              [this](bool ok) {
                  if (ok && app_->lastMessage().empty()) dataLoaded();
              });
}

// ---- loads on a worker ---------------------------------------------------------------

void MainWindow::startLoad(const QString& what, std::function<OpenRead(Progress&)> read,
                           std::function<void(bool)> loaded) {
    ++loadsRequested_;
    // The reading touches nothing of the window or the data set in use: it
    // runs on a worker, which a newer load abandons (BackgroundJob::start).
    using Read = std::function<OpenRead(Progress&)>;
    using Result = std::shared_ptr<OpenRead>;
    loaded_ = std::move(loaded);
    loadWhat_ = what;
    loads_->start(makeJob<Read, Result>(
        std::move(read), [](const Read& r, Progress& progress) { return std::make_shared<OpenRead>(r(progress)); },
        [this](const Read&, const Result& done) { readMore_ = app_->finishOpen(std::move(*done)); }));
    loadBusy_->setText(what);
    loadBusy_->watch(loads_->progress());
    setCursor(Qt::BusyCursor);
}

void MainWindow::loadRead(const std::shared_ptr<AnalysisJob>& job) {
    loadEnded();
    std::function<void(bool)> loaded = std::exchange(loaded_, {});
    app_->clearMessage();
    readMore_.reset();
    // The question and the column dialog of the load, then the data set
    // loaded or refused; a fault met while reading is shown here.
    const bool ok = runEvent(menubar::kOpen, [&] { job->finish(); });
    // The column chosen is taken from its table on a worker too, unless a
    // newer load was requested meanwhile.
    if (std::optional<OpenReader> more = std::exchange(readMore_, std::nullopt); ok && more && !loads_->busy())
        return startLoad(loadWhat_, std::move(*more), std::move(loaded));
    if (loaded) loaded(ok);
}

void MainWindow::cancelLoad() {
    if (!loads_->busy()) return;
    loads_->abandon();
    loaded_ = {};
    loadEnded();
}

void MainWindow::loadEnded() {
    loadBusy_->stop();
    unsetCursor();
}

bool MainWindow::loading() const { return loads_->busy(); }

QPushButton* MainWindow::loadAnnulla() const { return loadBusy_->annullaButton(); }

void MainWindow::waitForLoad() {
    while (loads_->busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::optional<AppHost::ColumnChoice> MainWindow::chooseColumn(const std::string& path,
                                                              std::shared_ptr<const sheets::TableRead> table,
                                                              const SheetReader& readSheet) {
    const unsigned long load = loadsRequested_;
    std::optional<ColumnChoice> choice = columnChooser_(qs(path), std::move(table), readSheet);
    // A newer load was requested while the dialog was open: this one is void.
    if (load != loadsRequested_) return std::nullopt;
    return choice;
}

bool MainWindow::runEvent(const std::string& control, const std::function<void()>& handler) {
    ++eventDepth_;
    clearUpperVectorState();
    const bool ok = app_->event(app_->faultContext(control), handler);
    if (export_) export_->eventRan(control, ok);
    if (ok && eventDepth_ == 1) explainDeadEnd(control);
    --eventDepth_;
    afterEvent();
    return ok;
}

void MainWindow::afterEvent() {
    if (eventDepth_ == 0) windows_->applyPendingHides();
    if (ChartWindow* chart = chartWindow()) chart->refresh();
}

void MainWindow::showMessage(const std::string& text) {
    // The windows stand as the event left them while the message is read.
    windows_->applyPendingHides();
    messageSink_(qs(text));
}

bool MainWindow::askDecimalComma(const std::string& question) {
    windows_->applyPendingHides();
    const unsigned long load = loadsRequested_;
    const bool read = decimalCommaQuestion_(qs(question));
    return read && load == loadsRequested_;
}

void MainWindow::quit() { quit_(); }

void MainWindow::closeEvent(QCloseEvent* e) {
    // Closing the main window ends the program, as "9. Exit" does.
    e->accept();
    quit_();
}

// ---- mirroring the model -------------------------------------------------------------

void MainWindow::controlChanged(const Control& c, ControlChange what) {
    if (c.kind == ControlKind::Window) windows_->windowChanged(c, what);
    // The controls of a secondary window with its own views (Form8's pages)
    // go to its Qt window.
    else if (auto* observer = dynamic_cast<FormsObserver*>(windows_->windowOf(c.parent))) {
        observer->controlChanged(c, what);
    } else {
        widgets_->controlChanged(c, what);
    }
    // Back to the handler that changed the control.
    clearUpperVectorState();
}

// ---- lookups -------------------------------------------------------------------------

QWidget* MainWindow::widgetOf(const std::string& name) { return widgets_->widgetOf(name); }
QLabel* MainWindow::captionOf(const std::string& name) { return widgets_->captionOf(name); }
QString MainWindow::shownCaption(const std::string& name) { return widgets_->shownCaption(name); }
QWidget* MainWindow::windowOf(const std::string& form) const { return windows_->windowOf(form); }
ChartWindow* MainWindow::chartWindow() const { return qobject_cast<ChartWindow*>(windowOf(windows::kChart)); }

}  // namespace orva::ui
