// The window without a mouse: Enter presses the focused button, Tab follows
// the controls in the order the eye reads them, and a mark shows which
// control has the keyboard.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/forms.h"

namespace orva::ui {

// Makes Enter and Return press every push button below `root` that has the
// focus, as Space does (outside dialogs Qt's buttons take only Space).
void letEnterPressButtons(QWidget* root);

// The control that Enter in a field of `frame` presses: the frame's
// "Calcola e Grafica la Distribuzione" label, else its "Start", else its one
// button; "" when it has none, or several without a Start.
std::string enterActionOf(const Forms& forms, const std::string& frame);

// Shift+F10 opens the context menu of the focused control, wherever a right
// click opens one (the keyboard's menu key does so already).
void letShiftF10OpenContextMenus(QObject* application);

// The controls of `frame` in the order the eye reads them: its own controls
// row by row, top to bottom, and left to right within a row (the main
// menu's labels by their place), then each of its sub-frames the same way.
std::vector<std::string> visualOrder(const Forms& forms, const std::string& frame);

// The Tab order of the main window's controls: the data list, then the main
// menu, each frame in its visual order, with the frame that a menu entry
// opens right after the entry ("1. Analisi Statistica I" is followed by the
// analysis sub-menu, each of its entries by its panel). Tab from an entry
// thus goes into what it opened, and passes over it while it is hidden.
std::vector<std::string> tabOrder(const Forms& forms);

// A frame in the highlight colour around the control of `window` that has
// the keyboard focus, for every kind of control (the style marks only
// fields and buttons, not the menu labels or the scroll bars).
class FocusMark : public QWidget {
    Q_OBJECT
public:
    explicit FocusMark(QWidget* window);

    // The control it marks, nullptr while none of `window` has the focus.
    QWidget* marked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void follow(QWidget* focused);
    void place();

    QWidget* window_;
    QPointer<QWidget> marked_;
};

}  // namespace orva::ui
