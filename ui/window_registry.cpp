#include "ui/window_registry.h"

#include <QEvent>
#include <QShortcut>
#include <utility>

namespace orva::ui {

SecondaryWindows::SecondaryWindows(const Forms& forms, std::function<void(const std::string&)> closedByUser,
                                   std::function<bool()> inEvent, QObject* parent)
    : QObject(parent), forms_(forms), closedByUser_(std::move(closedByUser)), inEvent_(std::move(inEvent)) {}

SecondaryWindows::~SecondaryWindows() {
    for (auto& [name, w] : windows_) delete w.widget.data();
}

void SecondaryWindows::registerWindow(const std::string& form, std::function<QWidget*()> make) {
    windows_[form].make = std::move(make);
    const Control& c = forms_.get(form);
    if (c.exists) windowChanged(c, ControlChange::Exists);
}

void SecondaryWindows::windowChanged(const Control& c, ControlChange what) {
    const auto it = windows_.find(c.name);
    if (it == windows_.end()) return;  // Form1, or a window without a Qt window yet
    Window& win = it->second;
    if (what == ControlChange::Exists) {
        if (c.exists && !win.widget) {
            win.widget = win.make();
            win.widget->installEventFilter(this);
            // Escape closes it, as the title bar's button does.
            QWidget* made = win.widget;
            auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), made);
            escape->setContext(Qt::WindowShortcut);
            connect(escape, &QShortcut::activated, made, &QWidget::close);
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
        if (inEvent_()) pendingHides_.insert(c.name);
        else win.widget->hide();
    }
}

void SecondaryWindows::applyPendingHides() {
    for (const std::string& form : std::exchange(pendingHides_, {}))
        if (QWidget* w = windowOf(form); w && !forms_.visible(form)) w->hide();
}

QWidget* SecondaryWindows::windowOf(const std::string& form) const {
    const auto it = windows_.find(form);
    return it == windows_.end() ? nullptr : it->second.widget.data();
}

bool SecondaryWindows::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Close) {
        // A secondary window closed from its title bar is discarded.
        for (auto& [form, w] : windows_) {
            if (w.widget == watched) {
                const std::string name = form;
                closedByUser_(name);
                break;
            }
        }
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace orva::ui
