#include "ui/catalogue_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <map>

#include "app/johnson_controls.h"
#include "app/main_window_controls.h"
#include "app/report.h"
#include "app/symbol_font.h"
#include "ui/copy_results.h"
#include "ui/keyboard.h"
#include "ui/lines_model.h"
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

// A wrapped caption that does not fit its row shrinks down to 6.5 points.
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

// Captions whose blanks were the place of symbols drawn over them: on
// screen the symbols stand in the text (the model and the report keep the
// caption as stored).
QString screenCaption(const Control& c) {
    if (c.name == su::kTablesHint) return QStringLiteral("Consultare le Tabelle in funzione di √β1 e β2");
    return qs(displayCaption(c));
}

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

CatalogueWidgets::CatalogueWidgets(OrvaApp& app, const TwipsScale& scale, EventRunner runEvent,
                                   std::function<void(QGroupBox*)> panelBuilt, QObject* parent)
    : QObject(parent), app_(&app), scale_(scale), runEvent_(std::move(runEvent)), panelBuilt_(std::move(panelBuilt)) {}

void CatalogueWidgets::build(QWidget* client) {
    client_ = client;
    buildChildren(client, mainwin::kWindow);
}

void CatalogueWidgets::addView(const std::string& name, QWidget* widget) {
    View v;
    v.widget = widget;
    views_[name] = v;
    connect(widget, &QObject::destroyed, this, [this, name] { views_.erase(name); });
}

bool CatalogueWidgets::controlChanged(const Control& c, ControlChange what) {
    if (what == ControlChange::Visible && c.visible) buildPanel(c.name);
    const auto it = views_.find(c.name);
    if (it == views_.end()) return false;
    mirror(c, what, it->second);
    return true;
}

QWidget* CatalogueWidgets::builtWidget(const std::string& name) const {
    const View* v = viewOf(name);
    return v ? v->widget : nullptr;
}

bool CatalogueWidgets::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        const QVariant name = watched->property(kControlProperty);
        if (name.isValid()) {
            const std::string control = name.toString().toStdString();
            if (app_->forms().get(control).kind == ControlKind::List)
                runEvent(control, [this, control] { app_->forms().click(control); });
            else
                runEvent(control, [this, control] { app_->forms().mouseDown(control); });
        }
    }
    return QObject::eventFilter(watched, e);
}

// ---- building the controls -----------------------------------------------------------

void CatalogueWidgets::buildChildren(QWidget* container, const std::string& parent) {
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

void CatalogueWidgets::buildPlaced(QWidget* container, const Control& c) {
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

QLabel* CatalogueWidgets::makeLabel(QWidget* parent, const Control& c) {
    auto* label = new ClickLabel(screenCaption(c), parent);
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
    connect(label, &ClickLabel::clicked, this,
            [this, name] { runEvent(name, [this, name] { app_->forms().click(name); }); });
    return label;
}

QListView* CatalogueWidgets::makeList(QWidget* parent, const Control& c, View& v) {
    // A view over the control's lines: only the rows on screen are asked for.
    auto* list = new QListView(parent);
    v.model = new LinesModel(c, list);
    list->setModel(v.model);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    letCopySelectedLines(list);
    return list;
}

void CatalogueWidgets::wireField(QWidget* field, const Control& c) {
    if (c.kind != ControlKind::Text && c.kind != ControlKind::List) return;
    // A mouse press reaches the handler of the field (or the list's click) and
    // then the field itself as usual.
    QWidget* target = field;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) target = area->viewport();
    target->setProperty(kControlProperty, qs(c.name));
    target->installEventFilter(this);
}

void CatalogueWidgets::buildRows(QWidget* container, const std::vector<const Control*>& items, const QRect& area) {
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

void CatalogueWidgets::fitCaptions(QWidget* row) {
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

void CatalogueWidgets::buildInRow(QWidget* row, QHBoxLayout* layout, const std::vector<const Control*>& items,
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
                // A result: selectable with the mouse, passed over by Tab.
                if (c.readOnly) box->setFocusPolicy(Qt::ClickFocus);
                box->setTabChangesFocus(true);  // Tab goes on to the next control
                box->setObjectName(qs(c.name));
                const std::string name = c.name;
                // Changes from the model come with the box's signals blocked.
                connect(box, &QPlainTextEdit::textChanged, this, [this, box, name] {
                    const std::string text = box->toPlainText().toStdString();
                    runEvent(name, [this, name, text] { app_->typeText(name, text); });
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
                if (c.readOnly) {
                    edit->setFocusPolicy(Qt::ClickFocus);
                } else if (const std::string action = enterActionOf(app_->forms(), c.parent); !action.empty()) {
                    // Enter in a field presses the panel's Start, as in a dialog.
                    connect(edit, &QLineEdit::returnPressed, this, [this, action] {
                        runEvent(action, [this, action] { app_->forms().click(action); });
                    });
                }
                connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                    runEvent(name, [this, name, t = text.toStdString()] { app_->typeText(name, t); });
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

void CatalogueWidgets::buildPanel(const std::string& frame) {
    const auto it = unbuilt_.find(frame);
    if (it == unbuilt_.end()) return;
    QGroupBox* box = it->second;
    unbuilt_.erase(it);
    // Built from the controls as the model holds them now: their texts,
    // lines, values and visibility.
    buildChildren(box, frame);
    if (panelBuilt_) panelBuilt_(box);
}

void CatalogueWidgets::buildPanelsHolding(const std::string& name) {
    if (unbuilt_.empty() || !app_->forms().has(name)) return;
    std::vector<std::string> holders;
    for (std::string p = app_->forms().get(name).parent; !p.empty(); p = app_->forms().get(p).parent)
        holders.push_back(p);
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) buildPanel(*it);
}

void CatalogueWidgets::mirror(const Control& c, ControlChange what, View& v) {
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
            } else if (auto* choice = qobject_cast<QComboBox*>(w)) {
                choice->setCurrentText(qs(c.text));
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

const CatalogueWidgets::View* CatalogueWidgets::viewOf(const std::string& name) const {
    const auto it = views_.find(name);
    return it == views_.end() ? nullptr : &it->second;
}

QWidget* CatalogueWidgets::widgetOf(const std::string& name) {
    buildPanelsHolding(name);
    const View* v = viewOf(name);
    return v ? v->widget : nullptr;
}

QLabel* CatalogueWidgets::captionOf(const std::string& name) {
    buildPanelsHolding(name);
    const View* v = viewOf(name);
    return v ? v->caption : nullptr;
}

QString CatalogueWidgets::shownCaption(const std::string& name) {
    if (QLabel* label = captionOf(name)) return label->text();
    QWidget* w = widgetOf(name);
    if (auto* wrap = qobject_cast<WrapButton*>(w)) return wrap->caption();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
    return {};
}

}  // namespace orva::ui
