#include "ui/keyboard.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/skewness_controls.h"

namespace orva::ui {

namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || (key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
        button->click();
        return true;
    }
};

constexpr int kMarkWidth = 2;

}  // namespace

// Shift+F10 as the context-menu key: a context menu event for the focused
// widget, at its text cursor or its middle.
class ShiftF10OpensContextMenu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return false;
        // A key goes first to the focused widget: the menu is its own.
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target) return false;
        QWidget* receiver = target;
        QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        if (at.isNull()) at = target->rect().center();
        // A scroll area's menu belongs to its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) {
            receiver = area->viewport();
            at = receiver->rect().center();
        }
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, receiver->mapToGlobal(at), Qt::NoModifier);
        QApplication::sendEvent(receiver, &menu);
        return true;
    }
};

void letEnterPressButtons(QWidget* root) {
    auto* filter = new EnterPressesButton(root);
    for (QPushButton* button : root->findChildren<QPushButton*>()) button->installEventFilter(filter);
}

void letShiftF10OpenContextMenus(QObject* application) {
    // Once for the application, however many windows ask.
    const QString name = QStringLiteral("orvaShiftF10");
    if (application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new ShiftF10OpensContextMenu(application);
    filter->setObjectName(name);
    application->installEventFilter(filter);
}

std::string enterActionOf(const Forms& forms, const std::string& frame) {
    std::string start, only;
    int buttons = 0;
    for (const Control* c : forms.childrenOf(frame)) {
        if (c->name == sb::kFit || c->name == su::kFit || c->name == sl::kFit) return c->name;
        if (c->kind != ControlKind::Button) continue;
        ++buttons;
        only = c->name;
        if (c->caption == "Start") start = c->name;
    }
    if (!start.empty()) return start;
    return buttons == 1 ? only : std::string();
}

std::vector<std::string> visualOrder(const Forms& forms, const std::string& frame) {
    std::vector<const Control*> own, subFrames;
    for (const Control* c : forms.childrenOf(frame)) (c->kind == ControlKind::Frame ? subFrames : own).push_back(c);
    // Placed controls by their place, the rows of a panel by row; a stable
    // sort keeps the catalogue's left-to-right order within a row.
    auto key = [](const Control* c) {
        const bool placed = c->top >= 0;
        return std::tuple(placed ? 0 : 1, placed ? c->top : c->row, placed ? c->left : 0);
    };
    auto byPlace = [&](const Control* a, const Control* b) { return key(a) < key(b); };
    std::stable_sort(own.begin(), own.end(), byPlace);
    std::stable_sort(subFrames.begin(), subFrames.end(), byPlace);
    std::vector<std::string> order;
    for (const Control* c : own) order.push_back(c->name);
    for (const Control* sub : subFrames) {
        const std::vector<std::string> inner = visualOrder(forms, sub->name);
        order.insert(order.end(), inner.begin(), inner.end());
    }
    return order;
}

namespace {

// The frame each menu entry shows and hides (the handlers of the main menu
// and of the analysis sub-menu).
const char* frameOpenedBy(const std::string& entry) {
    static const std::pair<const char*, const char*> kOpens[] = {
        {menu::kAnalysis1, submenu::kFrame},    {submenu::kChi2, chi2::kFrame},
        {submenu::kW, wtest::kFrame},           {submenu::kDPrime, dprime::kFrame},
        {submenu::kSkewness, skewness::kFrame}, {submenu::kJohnson, johnson::kFrame},
        {submenu::kLimits, limits::kFrame}};
    for (const auto& [label, frame] : kOpens)
        if (entry == label) return frame;
    return nullptr;
}

}  // namespace

std::vector<std::string> tabOrder(const Forms& forms) {
    std::vector<std::string> order;
    std::set<std::string> placed;
    std::function<void(const std::string&)> addFrame = [&](const std::string& frame) {
        placed.insert(frame);
        for (const std::string& name : visualOrder(forms, frame)) {
            order.push_back(name);
            if (const char* opened = frameOpenedBy(name); opened && !placed.count(opened)) addFrame(opened);
        }
    };
    for (const Control* top : forms.childrenOf(mainwin::kWindow)) {
        if (top->kind != ControlKind::Frame) order.push_back(top->name);
        else if (!placed.count(top->name)) addFrame(top->name);
    }
    return order;
}

FocusMark::FocusMark(QWidget* window) : QWidget(window), window_(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusMark::follow(QWidget* focused) {
    if (marked_) marked_->removeEventFilter(this);
    marked_ = focused && window_->isAncestorOf(focused) ? focused : nullptr;
    if (!marked_) {
        hide();
        return;
    }
    marked_->installEventFilter(this);
    // Drawn in the panel (or the window) that holds the control, above its
    // rows, so that the rows do not clip it.
    QWidget* holder = marked_->parentWidget();
    while (holder != window_ && !qobject_cast<QGroupBox*>(holder)) holder = holder->parentWidget();
    if (parentWidget() != holder) setParent(holder);
    place();
}

void FocusMark::place() {
    if (!marked_ || !marked_->isVisible()) return hide();
    const QPoint topLeft = marked_->mapTo(parentWidget(), QPoint(0, 0));
    setGeometry(QRect(topLeft, marked_->size()).adjusted(-kMarkWidth, -kMarkWidth, kMarkWidth, kMarkWidth));
    raise();
    show();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* e) {
    if (watched == marked_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                               e->type() == QEvent::Hide))
        place();
    return false;
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(kMarkWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawRect(QRectF(rect()).adjusted(kMarkWidth / 2.0, kMarkWidth / 2.0, -kMarkWidth / 2.0, -kMarkWidth / 2.0));
}

}  // namespace orva::ui
