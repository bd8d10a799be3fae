// The main window on the X server of an X11 test, its messages recorded.
#pragma once

#include <QStringList>

#include "../ui/qt_app.h"
#include "ui/main_window.h"
#include "ui/settings.h"

namespace orva::test {

// The application, with nothing remembered from an earlier test.
inline QApplication& freshQtApp() {
    QApplication& app = qtApp();
    ui::orvaSettings()->clear();
    return app;
}

struct X11MainWindow {
    X11MainWindow() : app(freshQtApp()) {
        w.setMessageSink([this](const QString& m) { messages << m; });
        w.show();
    }

    QApplication& app;
    ui::MainWindow w;
    QStringList messages;
};

}  // namespace orva::test
