// A main window shown on the offscreen platform, with its messages, its
// questions and its "9. Exit" recorded instead of shown and obeyed.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <memory>

#include "qt_app.h"
#include "ui/main_window.h"
#include "ui/settings.h"

namespace orva::test {

inline const QString kExampleFile = QStringLiteral(ORVA_EXAMPLES_DIR "/diametro_albero.txt");

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        // Every test starts as a first run: nothing remembered.
        ui::orvaSettings()->clear();
        w = std::make_unique<ui::MainWindow>();
        w->setMessageSink([this](const QString& m) { messages << m; });
        w->setDecimalCommaQuestion([this](const QString& q) {
            questions << q;
            return readWithDecimalComma;
        });
        w->setQuitAction([this] { ++quits; });
        w->show();
    }

    Forms& forms() { return w->app().forms(); }
    // A mouse click on the control's widget.
    void click(const std::string& name) {
        QWidget* target = w->widgetOf(name);
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // A click on a control through the event boundary, as the window passes it on.
    void press(const std::string& control) {
        w->runEvent(control, [&] { forms().click(control); });
    }
    QLineEdit* edit(const std::string& name) { return qobject_cast<QLineEdit*>(w->widgetOf(name)); }
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<ui::MainWindow> w;
    QStringList messages;
    QStringList questions;             // asked whether to read a decimal comma
    bool readWithDecimalComma = false;  // the answer
    int quits = 0;
};

}  // namespace orva::test
