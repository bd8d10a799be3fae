#include "ui/reference_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/reference_controls.h"
#include "app/symbol_font.h"
#include "ui/chart_window.h"
#include "ui/main_window.h"

namespace orva::ui {

namespace {
// The paper the pages are printed on.
const QColor kPaper(Qt::white);
}  // namespace

PageView::PageView(std::function<const ChartSurface&()> page, const TwipsScale& scale, QWidget* parent)
    : QWidget(parent), page_(std::move(page)), scale_(scale) {}

QImage PageView::image(std::vector<QRectF>* textBoxes) const {
    QImage img(size(), QImage::Format_RGB32);
    QPainter p(&img);
    paintChart(p, page_(), scale_, size(), kPaper, font(), textBoxes);
    return img;
}

void PageView::paintEvent(QPaintEvent*) {
    // The record is replayed once, at the device's pixel ratio, and kept.
    const qreal ratio = devicePixelRatioF();
    if (painted_.isNull() || painted_.size() != size() * ratio) {
        painted_ = QPixmap(size() * ratio);
        painted_.setDevicePixelRatio(ratio);
        QPainter p(&painted_);
        paintChart(p, page_(), scale_, size(), kPaper, font());
    }
    QPainter(this).drawPixmap(0, 0, painted_);
}

ReferenceWindow::ReferenceWindow(OrvaApp& app, const TwipsScale& scale, std::string form,
                                 std::function<void(const std::string&)> click, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(std::move(form)) {
    setObjectName(QString::fromStdString(form_));
    const Control& window = app.forms().get(form_);
    setWindowTitle(QString::fromStdString(window.caption));

    // The drawing area at its twips size, in a scroll area.
    auto* area = new QWidget;
    area->setFixedSize(scale.size(window.width, window.height));
    QPalette paper = area->palette();
    paper.setColor(QPalette::Window, kPaper);
    area->setPalette(paper);
    area->setAutoFillBackground(true);

    const bool tables = form_ == windows::kSuTables;
    for (int n = 1; n <= (tables ? windows::kSuTablePages : 1); ++n) {
        const std::string image = tables ? windows::suTablePage(n) : form_;
        const Control& c = app.forms().get(image);
        auto* view = new PageView([&app, f = form_, n]() -> const ChartSurface& { return app.referencePage(f, n); },
                                  scale, area);
        view->setObjectName(QString::fromStdString(image));
        view->setGeometry(tables ? scale.rect(c.left, c.top, c.width, c.height)
                                 : QRect(QPoint(0, 0), area->size()));
        view->setVisible(!tables || c.visible);
        pages_.push_back(view);
    }
    if (tables) {
        for (int n = 1; n <= windows::kSuTablePages; ++n) {
            const Control& b = app.forms().get(windows::suTableButton(n));
            auto* button = new QPushButton(QString::fromStdString(displayCaption(b)), area);
            button->setObjectName(QString::fromStdString(b.name));
            button->setGeometry(scale.rect(b.left, b.top, b.width, b.height));
            connect(button, &QPushButton::clicked, this, [click, name = b.name] { click(name); });
        }
    }

    scroll_ = new QScrollArea(this);
    scroll_->setWidget(area);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    // The window opens at the size of its drawing area, or as much of it as
    // the screen holds.
    QSize want = area->size();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - QSize(40, 80);
        // A page taller than the screen scrolls: its scroll bar gets room
        // of its own, so that the page's last column is not cut.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        if (want.height() > room.height()) want.rwidth() += bar;
        if (want.width() > room.width()) want.rheight() += bar;
        want = want.boundedTo(room);
    }
    resize(want);
}

PageView* ReferenceWindow::pageOnView() const {
    for (PageView* v : pages_)
        if (!v->isHidden()) return v;
    return nullptr;
}

void ReferenceWindow::controlChanged(const Control& c, ControlChange what) {
    if (what != ControlChange::Visible || c.name.rfind(form_ + ".Image", 0) != 0) return;
    const int n = std::stoi(c.name.substr(form_.size() + 6));
    if (n >= 1 && n <= static_cast<int>(pages_.size())) pages_[static_cast<std::size_t>(n - 1)]->setVisible(c.visible);
}

void registerReferenceWindows(MainWindow& w) {
    using namespace orva::windows;
    for (const char* form : {kClassTable, kChi2Table, kDPrimeTable, kPlane, kGammaTable, kSuTables}) {
        w.registerWindow(form, [&w, form]() -> QWidget* {
            auto click = [&w](const std::string& name) {
                w.runEvent(name, [&w, name] { w.app().forms().click(name); });
            };
            auto* window = new ReferenceWindow(w.app(), w.scale(), form, click);
            window->setFont(w.centralWidget()->font());
            return window;
        });
    }
}

}  // namespace orva::ui
