#include "ui/paste_values.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace orva::ui {

namespace {

class PasteValues : public QObject {
public:
    PasteValues(QWidget* list, std::function<void(const QString&)> paste) : QObject(list), paste_(std::move(paste)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The shortcut is taken before any other use of the key.
        if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
            e->accept();
            return true;
        }
        if (e->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste))
            return QObject::eventFilter(watched, e);
        paste_(QGuiApplication::clipboard()->text());
        return true;
    }

private:
    std::function<void(const QString&)> paste_;
};

}  // namespace

void letPasteValues(QWidget* list, std::function<void(const QString&)> paste) {
    list->installEventFilter(new PasteValues(list, std::move(paste)));
}

}  // namespace orva::ui
