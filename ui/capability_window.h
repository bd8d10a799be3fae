// The window "Capacità di processo" (Form9), opened from the menu "Analisi":
// the limits, the target and the confidence level, "Calcola", the figures in
// groups, and the chart replayed from its recording as the chart window does.
//
// Its fields are views of the controls model like the panels' fields
// (MainWindow::addView). "Calcola" reads the input on the window's thread,
// runs the study on a thread of its own while a busy bar runs and the button
// waits, and shows the figures back on the window's thread; the window never
// freezes, whatever the size of the data.
#pragma once

#include <QWidget>
#include <future>
#include <optional>

#include "app/orva_app.h"
#include "ui/twips.h"

class QLabel;
class QPainter;
class QProgressBar;
class QPushButton;
class QThread;

namespace orva::ui {

class MainWindow;

// The chart of the last study, replayed at the widget's size; a right click
// or Ctrl+S saves it as PNG or SVG.
class CapabilityChart : public QWidget {
    Q_OBJECT
public:
    CapabilityChart(OrvaApp& app, const TwipsScale& scale, QWidget* parent = nullptr);
    bool saveTo(const QString& path) const;
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void paintDrawing(QPainter& p, QSize size) const;

    OrvaApp& app_;
    TwipsScale scale_;
    QAction* saveAction_ = nullptr;
};

class CapabilityWindow : public QWidget {
    Q_OBJECT
public:
    CapabilityWindow(MainWindow& main, const TwipsScale& scale);
    ~CapabilityWindow() override;

    // "Calcola": starts the study (or writes why it cannot run).
    void calcola();
    // Whether a study is running.
    bool busy() const { return worker_ != nullptr; }
    CapabilityChart* chart() const { return chart_; }

signals:
    // A study has been shown (or refused because the data changed meanwhile).
    void studyShown();

private:
    void studyDone();
    void setBusy(bool on);

    MainWindow& main_;
    OrvaApp& app_;
    QPushButton* calcola_ = nullptr;
    QProgressBar* busyBar_ = nullptr;
    QLabel* busyText_ = nullptr;
    CapabilityChart* chart_ = nullptr;
    QThread* worker_ = nullptr;
    std::optional<CapabilityInput> input_;
    std::future<CapabilityStudy> study_;
};

}  // namespace orva::ui
