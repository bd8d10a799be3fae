// The reference windows Form3 to Form8: each shows the page that the program
// drew for it (charts/reference_pages.h), replayed at the window's twips
// size, in a scroll area for a screen smaller than the page. Form8 also has
// its column of eight page buttons, and shows the one page of its model whose
// picture (Form8.Image1..8) is visible.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/orva_app.h"
#include "ui/twips.h"

class QScrollArea;

namespace orva::ui {

class MainWindow;

// One page: the recorded drawing, painted once into a pixmap at the screen's
// resolution and shown from it afterwards.
class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(std::function<const ChartSurface&()> page, const TwipsScale& scale, QWidget* parent);
    // The page as it shows, with the rectangles of its texts.
    QImage image(std::vector<QRectF>* textBoxes = nullptr) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<const ChartSurface&()> page_;
    TwipsScale scale_;
    QPixmap painted_;
};

class ReferenceWindow : public QWidget, public FormsObserver {
    Q_OBJECT
public:
    // `click` runs a click of the user on a button of the window at the event
    // boundary of the main window.
    ReferenceWindow(OrvaApp& app, const TwipsScale& scale, std::string form,
                    std::function<void(const std::string&)> click, QWidget* parent = nullptr);

    // The page on view (Form8: the visible one).
    PageView* pageOnView() const;
    PageView* page(int number) const { return pages_.at(static_cast<std::size_t>(number - 1)); }
    QScrollArea* scrollArea() const { return scroll_; }

    // A change of the model's controls of this window: Form8's pictures.
    void controlChanged(const Control& c, ControlChange what) override;

private:
    std::string form_;
    std::vector<PageView*> pages_;
    QScrollArea* scroll_ = nullptr;
};

// Gives the main window the Qt windows of Form3 to Form8.
void registerReferenceWindows(MainWindow& w);

}  // namespace orva::ui
