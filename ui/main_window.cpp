#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <utility>

#include "app/capability_controls.h"
#include "app/johnson_controls.h"
#include "app/main_window_controls.h"
#include "app/reference_controls.h"
#include "app/report.h"
#include "app/symbol_font.h"
#include "ui/capability_window.h"
#include "ui/chart_window.h"
#include "ui/copy_results.h"
#include "ui/keyboard.h"
#include "ui/lines_model.h"
#include "ui/load_status.h"
#include "ui/reference_window.h"
#include "ui/vector_state.h"
#include "ui/widgets.h"

namespace orva::ui {

namespace {

// The geometry of the controls inside a panel, in twips (chosen by measuring
// the panels' screenshots: the longest plain text of a 32-bit value fits):
// a single-line field takes at most 1275 twips and at most about a quarter of
// its row, a scroll bar as much; the rest of a row goes to the captions,
// which wrap.
constexpr int kFieldWidthTwips = 1275;
constexpr double kFieldShareOfRow = 0.27;
constexpr int kInnerMarginTwips = 90;

// The window's text: 8 points, semi-condensed (about 5.5 pixels a character
// at 96 dpi), so that the captions fit the panels' twips geometry; a wrapped
// caption that still does not fit its row shrinks down to 6.5 points.
constexpr double kFontPoints = 8;
constexpr double kSmallestCaptionPoints = 6.5;

const char* const kControlProperty = "orvaControl";

// The "Calcola e Grafica la Distribuzione" labels of the Johnson fits.
bool isFitLabel(const std::string& name) { return name == sb::kFit || name == su::kFit || name == sl::kFit; }

// Labels that work as buttons: the main menu, the analysis sub-menu and the
// fit labels.
bool isButtonLabel(const std::string& name) {
    return inArray(name, menu::kItems) || inArray(name, submenu::kItems) || isFitLabel(name);
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

bool isSingleLineField(const Control& c) { return c.kind == ControlKind::Text && !c.multiline; }

// Labels that take the keyboard as buttons do: the numbered entries of the
// main menu ("1. Analisi Statistica I" … "9. Exit", not its headings), the
// analysis sub-menu and the fit labels.
bool takesKeyboard(const Control& c) {
    return isFitLabel(c.name) ||
           (isButtonLabel(c.name) && !c.caption.empty() && c.caption[0] >= '1' && c.caption[0] <= '9');
}

// The panels whose results "Copia risultati" copies: every frame but the
// main menu and the analysis sub-menu.
bool isPanel(const Control& c) {
    return c.kind == ControlKind::Frame && c.name != menu::kFrame && c.name != submenu::kFrame;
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
    fileChooser_ = [this] {
        // Qt's own dialog, which speaks Italian whatever the desktop.
        return QFileDialog::getOpenFileName(this, QString(), dialogStartFolder(QDir::homePath()), QString(), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    quit_ = [] { QCoreApplication::quit(); };

    buildMenus();

    // The client area at its twips size; on a screen smaller than that, the
    // scroll area around it scrolls it.
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    client_ = new QWidget;
    QFont font = client_->font();
    font.setPointSizeF(kFontPoints);
    font.setStretch(QFont::SemiCondensed);
    client_->setFont(font);
    client_->setFixedSize(scale_.size(form.width, form.height));
    buildChildren(client_, mainwin::kWindow);
    scroller->setWidget(client_);
    // Its fixed size keeps the client as it is; "resizable" lets the scroll
    // area drop its scroll bars whenever the viewport can hold it (otherwise
    // bars shown once would stay in a window exactly as large as the layout).
    scroller->setWidgetResizable(true);
    setCentralWidget(scroller);

    loadStatus_ = new QLabel(statusBar());
    loadStatus_->setObjectName("loadStatus");
    statusBar()->addWidget(loadStatus_, 1);
    buildKeyboard();

    registerWindow(windows::kChart, [this]() -> QWidget* {
        auto* w = new ChartWindow(*app_, scale_);
        w->setFont(client_->font());
        // Beside the main window where the screen allows it.
        if (const QScreen* screen = this->screen()) {
            const QRect avail = screen->availableGeometry();
            w->move(std::max(avail.left(), avail.right() - w->width()), avail.top());
        }
        return w;
    });

    registerReferenceWindows(*this);
    registerWindow(capacita::kWindow, [this]() -> QWidget* { return new CapabilityWindow(*this, scale_); });

    app_->forms().setObserver(this);
    app_->setHost(this);
    fitToScreen();
}

MainWindow::~MainWindow() {
    app_->forms().setObserver(nullptr);
    app_->setHost(nullptr);
    for (auto& [name, w] : windows_) delete w.widget.data();
    // The views read the controls of app_, which goes before the base class
    // deletes its children.
    delete takeCentralWidget();
}

void MainWindow::registerWindow(const std::string& form, std::function<QWidget*()> make) {
    windows_[form].make = std::move(make);
    const Control& c = app_->forms().get(form);
    if (c.exists) windowChanged(c, ControlChange::Exists);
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
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    connect(view->addAction(QStringLiteral("&Data")), &QAction::triggered, this,
            [this] { runEvent(menubar::kData, [this] { app_->Data_Click(); }); });
    connect(view->addAction(QStringLiteral("&Istogram+Normal Distr.")), &QAction::triggered, this,
            [this] { runEvent(menubar::kHistogram, [this] { app_->Istogram_Click(); }); });
    // Analyses beyond the panels, each in a window of its own.
    QMenu* analyses = menuBar()->addMenu(QStringLiteral("&Analisi"));
    connect(analyses->addAction(QStringLiteral("&Capacità di processo…")), &QAction::triggered, this,
            [this] { runEvent(menubar::kCapability, [this] { app_->Capacita_Click(); }); });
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
    chainTabOrder();
    focusMark_ = new FocusMark(client_);
}

void MainWindow::chainTabOrder() {
    QWidget* previous = nullptr;
    for (const std::string& name : tabOrder(app_->forms())) {
        const View* v = viewOf(name);
        if (!v || !(v->widget->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) setTabOrder(previous, v->widget);
        previous = v->widget;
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

QString MainWindow::loadStatus() const { return loadStatus_->text(); }

void MainWindow::showLoadStatus() { loadStatus_->setText(loadStatusText(*app_)); }

// ---- events ------------------------------------------------------------------------

void MainWindow::addView(const std::string& name, QWidget* widget) {
    View v;
    v.widget = widget;
    views_[name] = v;
    connect(widget, &QObject::destroyed, this, [this, name] { views_.erase(name); });
}

void MainWindow::openFile(const QString& path) {
    app_->clearMessage();
    const bool ok = runEvent(menubar::kOpen, [this, name = path.toStdString()] { app_->Open_Click(name); });
    // A cancelled dialog and a refused file (which says why in its message)
    // leave the line of the data set in use.
    if (ok && !path.isEmpty() && app_->lastMessage().empty()) showLoadStatus();
}

bool MainWindow::runEvent(const std::string& control, const std::function<void()>& handler) {
    ++eventDepth_;
    clearUpperVectorState();
    const bool ok = app_->event(OrvaApp::contextOf(control), handler);
    --eventDepth_;
    afterEvent();
    return ok;
}

void MainWindow::afterEvent() {
    if (eventDepth_ == 0) applyPendingHides();
    if (ChartWindow* chart = chartWindow()) chart->refresh();
}

void MainWindow::showMessage(const std::string& text) {
    // The windows stand as the event left them while the message is read.
    applyPendingHides();
    messageSink_(qs(text));
}

void MainWindow::quit() { quit_(); }

void MainWindow::closeEvent(QCloseEvent* e) {
    // Closing the main window ends the program, as "9. Exit" does.
    e->accept();
    quit_();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        const QVariant name = watched->property(kControlProperty);
        if (name.isValid()) {
            const std::string control = name.toString().toStdString();
            if (app_->forms().get(control).kind == ControlKind::List)
                runEvent(control, [this, control] { app_->forms().click(control); });
            else
                runEvent(control, [this, control] { app_->forms().mouseDown(control); });
        }
    } else if (e->type() == QEvent::Close) {
        // A secondary window closed from its title bar is discarded.
        for (auto& [form, w] : windows_) {
            if (w.widget == watched) {
                const std::string name = form;
                runEvent(name, [this, name] { app_->windowClosedByUser(name); });
                break;
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- building the controls -----------------------------------------------------------

void MainWindow::buildChildren(QWidget* container, const std::string& parent) {
    const QRect inner = container->contentsRect();
    const int margin = scale_.x(kInnerMarginTwips);
    int right = inner.right() - margin;
    std::vector<const Control*> rows;
    for (const Control* c : app_->forms().childrenOf(parent)) {
        if (c->left >= 0 && c->top >= 0) {
            buildPlaced(container, *c);
            // Rows of a panel stay left of the sub-panels it holds.
            if (c->kind == ControlKind::Frame) right = std::min(right, scale_.x(c->left) - margin);
        } else {
            rows.push_back(c);
        }
    }
    if (!rows.empty())
        buildRows(container, rows, QRect(QPoint(inner.left() + margin, inner.top() + scale_.y(kInnerMarginTwips / 2)),
                                         QPoint(right, inner.bottom() - scale_.y(kInnerMarginTwips / 2))));
}

void MainWindow::buildPlaced(QWidget* container, const Control& c) {
    View v;
    switch (c.kind) {
        case ControlKind::Frame: {
            auto* box = new QGroupBox(qs(displayCaption(c)), container);
            box->setObjectName(qs(c.name));
            box->setGeometry(scale_.rect(c.left, c.top, c.width, c.height));
            // Frames are opaque: a panel covers the list and the menus under it.
            box->setAutoFillBackground(true);
            if (c.bold) {
                QFont bold = box->font();
                bold.setBold(true);
                box->setFont(bold);
            }
            if (c.hasColor) {
                // The caption in its colour; Frame1 on its light grey.
                QPalette pal = box->palette();
                pal.setColor(QPalette::WindowText, QColor(c.color.r, c.color.g, c.color.b));
                if (c.name == menu::kFrame) pal.setColor(QPalette::Window, QColor(224, 224, 224));
                box->setPalette(pal);
            }
            v.widget = box;
            views_[c.name] = v;
            if (isPanel(c)) {
                const std::string name = c.name;
                addCopyResultsAction(box, [this, name] { return qs(panelText(app_->forms(), name)); });
            }
            // A hidden panel's controls wait until it first shows.
            if (isPanel(c) && !c.visible) unbuilt_[c.name] = box;
            else buildChildren(box, c.name);
            box->setVisible(c.visible);
            return;
        }
        case ControlKind::List:
            v.widget = makeList(container, c, v);
            v.widget->setGeometry(scale_.rect(c.left, c.top, c.width, c.height));
            break;
        case ControlKind::Label: {
            QLabel* label = makeLabel(container, c);
            label->move(scale_.x(c.left), scale_.y(c.top));
            label->adjustSize();
            v.widget = label;
            break;
        }
        default: return;  // the catalogue places only frames, lists and the main menu's labels
    }
    v.widget->setObjectName(qs(c.name));
    wireField(v.widget, c);
    v.widget->setVisible(c.visible);
    views_[c.name] = v;
}

QLabel* MainWindow::makeLabel(QWidget* parent, const Control& c) {
    auto* label = new ClickLabel(qs(displayCaption(c)), parent);
    label->setObjectName(qs(c.name));
    // Inside a coloured or bold frame the labels keep black, normal text.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, c.hasColor ? QColor(c.color.r, c.color.g, c.color.b) : QColor(Qt::black));
    label->setPalette(pal);
    QFont f = label->font();
    f.setBold(c.bold);
    label->setFont(f);
    if (isButtonLabel(c.name)) label->setCursor(Qt::PointingHandCursor);
    if (takesKeyboard(c)) label->takeKeyboard();
    if (isFitLabel(c.name)) {
        // The fit labels stand out as the buttons they are.
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setAlignment(Qt::AlignCenter);
    }
    const std::string name = c.name;
    connect(label, &ClickLabel::clicked, this, [this, name] { runEvent(name, [this, name] { app_->forms().click(name); }); });
    return label;
}

QListView* MainWindow::makeList(QWidget* parent, const Control& c, View& v) {
    // A view over the control's lines: only the rows on screen are asked for.
    auto* list = new QListView(parent);
    v.model = new LinesModel(c, list);
    list->setModel(v.model);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    letCopySelectedLines(list);
    return list;
}

void MainWindow::wireField(QWidget* field, const Control& c) {
    if (c.kind != ControlKind::Text && c.kind != ControlKind::List) return;
    // A mouse press reaches the handler of the field (or the list's click) and
    // then the field itself as usual.
    QWidget* target = field;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) target = area->viewport();
    target->setProperty(kControlProperty, qs(c.name));
    target->installEventFilter(this);
}

void MainWindow::buildRows(QWidget* container, const std::vector<const Control*>& items, const QRect& area) {
    int rows = 0;
    std::map<int, std::vector<const Control*>> byRow;
    for (const Control* c : items) {
        byRow[c->row].push_back(c);
        rows = std::max(rows, c->row + c->rowSpan);
    }
    const double rowHeight = static_cast<double>(area.height()) / rows;
    fieldWidth_ = std::min(scale_.x(kFieldWidthTwips), static_cast<int>(area.width() * kFieldShareOfRow));
    for (const auto& [row, cells] : byRow) {
        int span = 1;
        bool wide = false;  // a box, a list or a wide button takes the row's free width
        for (const Control* c : cells) {
            span = std::max(span, c->rowSpan);
            wide = wide || c->kind == ControlKind::List || (c->kind == ControlKind::Text && c->multiline) ||
                   (c->kind == ControlKind::Button && c->rowSpan > 1);
        }
        auto* box = new QWidget(container);
        const int top = area.top() + static_cast<int>(row * rowHeight);
        const int bottom = area.top() + static_cast<int>((row + span) * rowHeight);
        box->setGeometry(area.left(), top, area.width(), bottom - top);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(scale_.x(60));
        bool stretched = false;
        for (std::size_t i = 0; i < cells.size(); ++i)
            buildInRow(box, layout, cells, i, wide, static_cast<int>(rowHeight), stretched);
        if (!stretched) layout->addStretch(1);
        // Laid out with every control in place, then hidden as the model says.
        fitCaptions(box);
        for (const Control* c : cells) {
            const View& v = views_.at(c->name);
            v.widget->setVisible(c->visible);
            if (v.caption) v.caption->setVisible(c->visible);
        }
    }
}

void MainWindow::fitCaptions(QWidget* row) {
    row->layout()->activate();
    for (QLabel* label : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!label->wordWrap()) continue;
        QFont f = label->font();
        while (label->heightForWidth(label->width()) > label->height() && f.pointSizeF() > kSmallestCaptionPoints) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            label->setFont(f);
            row->layout()->activate();
        }
    }
}

void MainWindow::buildInRow(QWidget* row, QHBoxLayout* layout, const std::vector<const Control*>& items,
                            std::size_t i, bool wideRow, int rowHeight, bool& stretched) {
    const Control& c = *items[i];
    View v;
    auto fieldHeight = [&](QWidget* w) { w->setFixedHeight(std::min(w->sizeHint().height(), rowHeight - 1)); };
    // A caption that takes the free width of its row gets a share of it in
    // proportion to its length, and wraps when that is not enough.
    auto stretchOf = [](const QLabel* label) {
        return std::max(1, label->fontMetrics().horizontalAdvance(label->text()) / 10);
    };
    auto caption = [&](const std::string& text, bool stretch) {
        auto* label = new QLabel(qs(text), row);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(stretch);
        label->setAlignment(Qt::AlignLeft | (c.rowSpan > 1 ? Qt::AlignTop : Qt::AlignVCenter));
        layout->addWidget(label, stretch ? stretchOf(label) : 0);
        stretched = stretched || stretch;
        return label;
    };
    switch (c.kind) {
        case ControlKind::Label: {
            // The longest of a run of labels before a field is its caption and
            // takes the free width, so the field stands at the right (the
            // others, a Greek letter or a root sign, keep their own width); so
            // does a label alone in its row.
            std::size_t first = i, end = i;
            while (first > 0 && items[first - 1]->kind == ControlKind::Label) --first;
            while (end < items.size() && items[end]->kind == ControlKind::Label) ++end;
            std::size_t longest = first;
            for (std::size_t k = first; k < end; ++k)
                if (items[k]->caption.size() > items[longest]->caption.size()) longest = k;
            const bool leads = !wideRow && longest == i &&
                               (items.size() == 1 || (end < items.size() && isSingleLineField(*items[end]) &&
                                                      items[end]->caption.empty()));
            QLabel* label = makeLabel(row, c);
            label->setWordWrap(leads);
            if (!isFitLabel(c.name))
                label->setAlignment(Qt::AlignLeft | (c.rowSpan > 1 ? Qt::AlignTop : Qt::AlignVCenter));
            layout->addWidget(label, leads ? stretchOf(label) : 0);
            stretched = stretched || leads;
            v.widget = label;
            break;
        }
        case ControlKind::Text: {
            if (c.multiline) {
                auto* box = new QPlainTextEdit(qs(c.text), row);
                box->setReadOnly(c.readOnly);
                box->setTabChangesFocus(true);  // Tab goes on to the next control
                box->setObjectName(qs(c.name));
                const std::string name = c.name;
                // Changes from the model come with the box's signals blocked.
                connect(box, &QPlainTextEdit::textChanged, this, [this, box, name] {
                    const std::string text = box->toPlainText().toStdString();
                    runEvent(name, [this, name, text] { app_->forms().setText(name, text); });
                });
                layout->addWidget(box, 1);
                stretched = true;
                v.widget = box;
            } else {
                if (!c.caption.empty()) v.caption = caption(c.caption, !wideRow);
                auto* edit = new QLineEdit(qs(c.text), row);
                edit->setReadOnly(c.readOnly);
                edit->setFixedWidth(fieldWidth_);
                fieldHeight(edit);
                const std::string name = c.name;
                connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                    runEvent(name, [this, name, t = text.toStdString()] { app_->forms().setText(name, t); });
                });
                layout->addWidget(edit);
                v.widget = edit;
            }
            break;
        }
        case ControlKind::List: {
            if (!c.caption.empty()) v.caption = caption(c.caption, false);
            v.widget = makeList(row, c, v);
            layout->addWidget(v.widget, 1);
            stretched = true;
            break;
        }
        case ControlKind::Check: {
            auto* check = new QCheckBox(qs(displayCaption(c)), row);
            check->setChecked(c.value == 1);
            const std::string name = c.name;
            connect(check, &QCheckBox::clicked, this, [this, name](bool on) {
                runEvent(name, [this, name, on] { app_->forms().setValue(name, on ? 1 : 0); });
            });
            layout->addWidget(check);
            v.widget = check;
            break;
        }
        case ControlKind::Scroll: {
            auto* bar = new QScrollBar(Qt::Horizontal, row);
            bar->setRange(c.minValue, c.maxValue);
            bar->setPageStep(1);
            bar->setValue(c.value);
            bar->setFixedWidth(fieldWidth_);
            fieldHeight(bar);
            // The arrow keys move it: Right and Up to larger values (a scroll
            // bar's own keys go the other way, as for scrolling a page).
            bar->setFocusPolicy(Qt::StrongFocus);
            bar->setInvertedControls(false);
            const std::string name = c.name;
            connect(bar, &QScrollBar::valueChanged, this, [this, name](int value) {
                runEvent(name, [this, name, value] { app_->forms().setValue(name, value); });
            });
            layout->addWidget(bar);
            v.widget = bar;
            break;
        }
        case ControlKind::Button: {
            QPushButton* button = nullptr;
            if (c.rowSpan > 1) {
                button = new WrapButton(qs(displayCaption(c)), row);
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                layout->addWidget(button, 1);
                stretched = true;
            } else {
                button = new QPushButton(qs(displayCaption(c)), row);
                button->setMinimumWidth(fieldWidth_);
                fieldHeight(button);
                layout->addWidget(button);
            }
            const std::string name = c.name;
            connect(button, &QPushButton::clicked, this,
                    [this, name] { runEvent(name, [this, name] { app_->forms().click(name); }); });
            v.widget = button;
            break;
        }
        default: return;
    }
    v.widget->setObjectName(qs(c.name));
    wireField(v.widget, c);
    // A hidden control keeps its place, so the row does not move when it
    // shows (the chart controls of the panels appear after the first run).
    for (QWidget* part : {v.widget, static_cast<QWidget*>(v.caption)}) {
        if (!part) continue;
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    views_[c.name] = v;
}

// ---- mirroring the model -------------------------------------------------------------

void MainWindow::buildPanel(const std::string& frame) {
    const auto it = unbuilt_.find(frame);
    if (it == unbuilt_.end()) return;
    QGroupBox* box = it->second;
    unbuilt_.erase(it);
    // Built from the controls as the model holds them now: their texts,
    // lines, values and visibility.
    buildChildren(box, frame);
    letEnterPressButtons(box);
    chainTabOrder();
}

void MainWindow::buildPanelsHolding(const std::string& name) {
    if (unbuilt_.empty() || !app_->forms().has(name)) return;
    std::vector<std::string> holders;
    for (std::string p = app_->forms().get(name).parent; !p.empty(); p = app_->forms().get(p).parent)
        holders.push_back(p);
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) buildPanel(*it);
}

void MainWindow::controlChanged(const Control& c, ControlChange what) {
    if (what == ControlChange::Visible && c.visible) buildPanel(c.name);
    if (c.kind == ControlKind::Window) windowChanged(c, what);
    // The controls of a secondary window (Form8's pages) go to its Qt window.
    else if (auto* observer = dynamic_cast<FormsObserver*>(windowOf(c.parent))) observer->controlChanged(c, what);
    else if (const auto it = views_.find(c.name); it != views_.end()) mirror(c, what, it->second);
    // Back to the handler that changed the control.
    clearUpperVectorState();
}

void MainWindow::mirror(const Control& c, ControlChange what, View& v) {
    QWidget* w = v.widget;
    // Writing into a widget from the model must not come back as a user edit.
    const QSignalBlocker block(w);
    switch (what) {
        case ControlChange::Text:
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                if (edit->text() != qs(c.text)) edit->setText(qs(c.text));
            } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
                if (box->toPlainText() != qs(c.text)) box->setPlainText(qs(c.text));
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                label->setText(qs(c.text));
            }
            break;
        case ControlChange::Lines:
            if (v.model) v.model->refresh();
            break;
        case ControlChange::Value:
            if (auto* check = qobject_cast<QCheckBox*>(w)) check->setChecked(c.value == 1);
            else if (auto* bar = qobject_cast<QScrollBar*>(w)) bar->setValue(c.value);
            break;
        case ControlChange::Visible:
            w->setVisible(c.visible);
            if (v.caption) v.caption->setVisible(c.visible);
            break;
        case ControlChange::Caption: {
            const QString text = qs(displayCaption(c));
            if (auto* wrap = qobject_cast<WrapButton*>(w)) wrap->setCaption(text);
            else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(text);
            else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
            else if (auto* box = qobject_cast<QGroupBox*>(w)) box->setTitle(text);
            else if (v.caption) v.caption->setText(text);
            break;
        }
        case ControlChange::ZOrder:
            // A control in a row sits in the row's box: raise that too.
            if (w->parentWidget() && !qobject_cast<QGroupBox*>(w->parentWidget()) &&
                w->parentWidget() != client_)
                w->parentWidget()->raise();
            w->raise();
            break;
        case ControlChange::Exists: break;
    }
}

void MainWindow::windowChanged(const Control& c, ControlChange what) {
    const auto it = windows_.find(c.name);
    if (it == windows_.end()) return;  // Form1, or a window without a Qt window yet
    SecondaryWindow& win = it->second;
    if (what == ControlChange::Exists) {
        if (c.exists && !win.widget) {
            win.widget = win.make();
            win.widget->installEventFilter(this);
        } else if (!c.exists && win.widget) {
            win.widget->removeEventFilter(this);
            win.widget->hide();
            win.widget->deleteLater();
            win.widget = nullptr;
        }
    }
    if (!win.widget) {
        pendingHides_.erase(c.name);
        return;
    }
    if (what == ControlChange::ZOrder && c.visible && win.widget->isVisible()) {
        // Chosen again from a menu while shown: to the front.
        win.widget->raise();
        win.widget->activateWindow();
        return;
    }
    if (c.visible) {
        if (pendingHides_.erase(c.name)) {
            // Hidden and shown again within one event, as the histogram does
            // to bring the chart window to the front: raised in place. Taking
            // a top-level window off the screen and back costs a round of the
            // window manager (its closing and opening, animations included)
            // and a full repaint.
            if (win.widget->isMinimized()) win.widget->showNormal();
            win.widget->raise();
        } else if (!win.widget->isVisible()) {
            win.widget->show();
            win.widget->raise();
        }
    } else if (win.widget->isVisible()) {
        if (eventDepth_ > 0) pendingHides_.insert(c.name);
        else win.widget->hide();
    }
}

void MainWindow::applyPendingHides() {
    for (const std::string& form : std::exchange(pendingHides_, {}))
        if (QWidget* w = windowOf(form); w && !app_->forms().visible(form)) w->hide();
}

// ---- lookups -------------------------------------------------------------------------

const MainWindow::View* MainWindow::viewOf(const std::string& name) const {
    const auto it = views_.find(name);
    return it == views_.end() ? nullptr : &it->second;
}

QWidget* MainWindow::widgetOf(const std::string& name) {
    buildPanelsHolding(name);
    const View* v = viewOf(name);
    return v ? v->widget : nullptr;
}

QLabel* MainWindow::captionOf(const std::string& name) {
    buildPanelsHolding(name);
    const View* v = viewOf(name);
    return v ? v->caption : nullptr;
}

QString MainWindow::shownCaption(const std::string& name) {
    if (QLabel* label = captionOf(name)) return label->text();
    QWidget* w = widgetOf(name);
    if (auto* wrap = qobject_cast<WrapButton*>(w)) return wrap->caption();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
    return {};
}

QWidget* MainWindow::windowOf(const std::string& form) const {
    const auto it = windows_.find(form);
    return it == windows_.end() ? nullptr : it->second.widget.data();
}

ChartWindow* MainWindow::chartWindow() const { return qobject_cast<ChartWindow*>(windowOf(windows::kChart)); }

}  // namespace orva::ui
