#include "ui/window.h"

#include <QApplication>
#include <QEvent>

#include "ui/main_window.h"
#include "ui/translations.h"

namespace orva::ui {

namespace {

// Runs `then` after the first paint of the widget it watches, once that
// paint is done (in the next pass of the event loop).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && then_) QMetaObject::invokeMethod(this, std::exchange(then_, {}), Qt::QueuedConnection);
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> then_;
};

}  // namespace

int runWindow(int argc, char** argv, std::function<void()> afterFirstPaint) {
    QApplication qapp(argc, argv);
    useLocaleFreeNumbers();
    // The program ends through "9. Exit" or by closing the main window, not
    // when its last window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    installItalianTranslations(qapp);
    MainWindow window;
    FirstPaint firstPaint(std::move(afterFirstPaint));
    window.installEventFilter(&firstPaint);
    window.show();
    // `orva FILE`: FILE is loaded as if chosen with File, Open.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 2) window.openFile(args.at(1));
    return qapp.exec();
}

}  // namespace orva::ui
