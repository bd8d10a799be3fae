// The sign of work running on a worker: a text, a bar that fills with the
// progress the work reports (or runs to and fro when it reports none) and
// "Annulla". Work shorter than 0.2 s ends before the eye notices a wait:
// the row shows only once the work has lasted that long.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

#include "core/progress.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace orva::ui {

class BusyRow : public QWidget {
    Q_OBJECT
public:
    // `annullaName`: the object name of its "Annulla" button.
    BusyRow(const QString& text, const QString& annullaName, QWidget* parent = nullptr);

    // Follows `progress` from now on; the row shows after 0.2 s.
    void watch(std::shared_ptr<const SharedProgress> progress);
    // The work ended: the row hides.
    void stop();
    void setText(const QString& text);
    QPushButton* annullaButton() const { return annulla_; }

    // Work shorter than this shows no row.
    static constexpr int kShowAfterMs = 200;

signals:
    // "Annulla" was pressed.
    void annulla();

private:
    void showProgress();

    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* annulla_ = nullptr;
    QTimer* timer_ = nullptr;
    QElapsedTimer elapsed_;
    std::shared_ptr<const SharedProgress> progress_;
};

}  // namespace orva::ui
