// The main window on the screen it gets: on a screen smaller than the
// layout (a 1280 x 720 laptop, the same at scale factor 2, Qt's 800 x 800
// offscreen screen) it opens at the available size and every control can
// be scrolled into view; on a large one it opens at the layout's size and
// nothing scrolls. CTest runs these on each of those screens (see
// tests/CMakeLists.txt); ORVA_TEST_SCREEN names the screen a run expects.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>

#include "app/main_window_controls.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

class ScreenFit : public test::WindowTest {
protected:
    QScreen* screen() { return w->screen(); }
    // Scrolls so that `widget` is wholly in view, or its top left corner
    // where it is larger than the viewport, as far as the scroll bars go.
    void scrollTo(QWidget* widget) {
        const QRect r(widget->mapTo(w->client(), QPoint(0, 0)), widget->size());
        const QSize view = w->scrollArea()->viewport()->size();
        auto place = [](QScrollBar* bar, int start, int length, int room) {
            const int wanted = length <= room ? std::clamp(bar->value(), start + length - room, start) : start;
            bar->setValue(wanted);
        };
        place(w->scrollArea()->horizontalScrollBar(), r.left(), r.width(), view.width());
        place(w->scrollArea()->verticalScrollBar(), r.top(), r.height(), view.height());
    }
    // The part of `widget` the scroll area's viewport shows.
    QRect shownPart(QWidget* widget) {
        QWidget* viewport = w->scrollArea()->viewport();
        const QRect r(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return r.intersected(viewport->rect());
    }
};

TEST_F(ScreenFit, TheScreenIsTheOneThisRunAsksFor) {
    const QByteArray wanted = qgetenv("ORVA_TEST_SCREEN");  // "1280x720@2": logical size 640 x 360
    if (wanted.isEmpty()) GTEST_SKIP() << "no screen asked for";
    const QList<QByteArray> parts = wanted.split('@');
    const QList<QByteArray> size = parts[0].split('x');
    const double factor = parts.size() > 1 ? parts[1].toDouble() : 1.0;
    EXPECT_EQ(screen()->geometry().size(), QSize(size[0].toInt() / factor, size[1].toInt() / factor));
    EXPECT_DOUBLE_EQ(screen()->devicePixelRatio(), factor);
}

TEST_F(ScreenFit, TheWindowFitsTheScreenAndEveryControlCanBeScrolledIntoView) {
    settle();  // the scroll area shows or hides its bars in a queued call
    const QRect available = screen()->availableGeometry();
    const QSize layout = w->client()->size();
    EXPECT_EQ(layout, w->scale().size(14535, 10890));  // the layout itself is unchanged
    EXPECT_TRUE(available.contains(w->frameGeometry()))
        << available.width() << "x" << available.height() << " holds not " << w->frameGeometry().width() << "x"
        << w->frameGeometry().height();
    QWidget* viewport = w->scrollArea()->viewport();

    if (available.width() > layout.width() + 40 && available.height() > layout.height() + 120) {
        // A large screen: the window at the layout's size, nothing to scroll.
        EXPECT_EQ(viewport->size(), layout);
        EXPECT_FALSE(w->scrollArea()->verticalScrollBar()->isVisible());
        EXPECT_FALSE(w->scrollArea()->horizontalScrollBar()->isVisible());
        return;
    }

    // A small screen: the window as large as it may be, the layout scrolls.
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(frame.width() == available.width() || viewport->width() >= layout.width());
    EXPECT_TRUE(frame.height() == available.height() || viewport->height() >= layout.height());
    EXPECT_LT(viewport->height() * viewport->width(), layout.height() * layout.width());

    // Every panel open at once (they overlap, which does not matter for
    // scrolling), each control and caption brought into view in turn.
    for (const Control& c : forms().all())
        if (c.kind == ControlKind::Frame) forms().setVisible(c.name, true);
    int checked = 0;
    for (const Control& c : forms().all()) {
        if (c.kind == ControlKind::Window || (c.parent.rfind("Form", 0) == 0 && c.parent != mainwin::kWindow)) continue;
        for (QWidget* part : {w->widgetOf(c.name), static_cast<QWidget*>(w->captionOf(c.name))}) {
            if (!part || !part->isVisibleTo(w->client())) continue;
            scrollTo(part);
            const QRect shown = shownPart(part);
            // Wholly shown, or as much of it as the viewport holds.
            EXPECT_EQ(shown.width(), std::min(part->width(), viewport->width())) << c.name;
            EXPECT_EQ(shown.height(), std::min(part->height(), viewport->height())) << c.name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 150);
    // The menu bar and the status bar stay on screen, outside the scrolled area.
    EXPECT_TRUE(w->rect().contains(QRect(w->menuBar()->mapTo(w.get(), QPoint(0, 0)), w->menuBar()->size())));
    EXPECT_TRUE(w->statusBar()->isVisible());
}

}  // namespace
}  // namespace orva::ui
