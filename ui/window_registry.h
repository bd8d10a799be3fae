// The registry of the secondary windows (the chart window Form2, the
// reference windows Form3 to Form8, the windows of the analyses beyond the
// panels): the model says when a window exists and whether it shows; this
// registry makes its Qt window when the model creates it, shows, raises and
// hides it as the model says, and hands the model the user's closing of it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include "app/forms.h"

namespace orva::ui {

class SecondaryWindows : public QObject {
    Q_OBJECT
public:
    // `closedByUser` is called, at the event boundary, when the user closes a
    // window from its title bar; `inEvent` tells whether an event is running.
    SecondaryWindows(const Forms& forms, std::function<void(const std::string&)> closedByUser,
                     std::function<bool()> inEvent, QObject* parent = nullptr);
    ~SecondaryWindows() override;

    // `make` creates the Qt window of `form` when the model creates it.
    void registerWindow(const std::string& form, std::function<QWidget*()> make);
    bool has(const std::string& form) const { return windows_.count(form) > 0; }
    // A change of a window control of the model.
    void windowChanged(const Control& c, ControlChange what);
    // Hides the windows that the event that has just ended hid (see windowChanged).
    void applyPendingHides();
    // The Qt window of `form`, nullptr while it does not exist.
    QWidget* windowOf(const std::string& form) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Window {
        std::function<QWidget*()> make;
        QPointer<QWidget> widget;
    };
    const Forms& forms_;
    std::function<void(const std::string&)> closedByUser_;
    std::function<bool()> inEvent_;
    std::unordered_map<std::string, Window> windows_;
    // Windows the running event hid: hidden when it ends, unless the event
    // shows them again first.
    std::set<std::string> pendingHides_;
};

}  // namespace orva::ui
