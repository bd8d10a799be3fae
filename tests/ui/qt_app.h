// The one QApplication of a test program, created before the first widget
// and deleted when the tests are done, before the program's static objects
// (Qt's among them) go away.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/translations.h"

namespace orva::test {

inline QApplication* qtApplication = nullptr;

class QtEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete qtApplication;
        qtApplication = nullptr;
    }
};

inline const bool qtEnvironmentRegistered = (::testing::AddGlobalTestEnvironment(new QtEnvironment), true);

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "orva_tests";
    static char* argv[] = {name, nullptr};
    if (!qtApplication) {
        // What the window remembers goes to a folder of the tests' own, never
        // to the user's settings.
        static QTemporaryDir settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        qtApplication = new QApplication(argc, argv);
        // As the program starts its window (ui/window.cpp).
        ui::useLocaleFreeNumbers();
    }
    return *qtApplication;
}

// Counts the pixels of an image that satisfy `pred(QColor)`.
template <class Pred>
int countPixels(const QImage& img, Pred pred) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.pixelColor(x, y))) ++n;
    return n;
}

inline bool isCurveBlue(const QColor& c) { return c.blue() > 200 && c.red() < 90 && c.green() < 90; }
inline bool isInk(const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }

}  // namespace orva::test
