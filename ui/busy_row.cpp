#include "ui/busy_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace orva::ui {

namespace {

constexpr int kProgressEveryMs = 100;

}  // namespace

BusyRow::BusyRow(const QString& text, const QString& annullaName, QWidget* parent) : QWidget(parent) {
    text_ = new QLabel(text, this);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    annulla_ = new QPushButton(QStringLiteral("Annulla"), this);
    annulla_->setObjectName(annullaName);
    connect(annulla_, &QPushButton::clicked, this, &BusyRow::annulla);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    layout->addWidget(bar_, 1);
    layout->addWidget(annulla_);
    // Hidden, it keeps its room: what stands beside it does not move.
    QSizePolicy keep = sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    setSizePolicy(keep);
    hide();
    timer_ = new QTimer(this);
    timer_->setInterval(kProgressEveryMs);
    connect(timer_, &QTimer::timeout, this, &BusyRow::showProgress);
}

void BusyRow::setText(const QString& text) { text_->setText(text); }

void BusyRow::watch(std::shared_ptr<const SharedProgress> progress) {
    progress_ = std::move(progress);
    elapsed_.start();
    timer_->start();
}

void BusyRow::stop() {
    progress_.reset();
    timer_->stop();
    hide();
}

void BusyRow::showProgress() {
    if (!progress_ || elapsed_.elapsed() < kShowAfterMs) return;
    show();
    // Work that says how far it has come fills the bar; work that does not
    // runs it to and fro.
    const double done = progress_->done();
    if (done > 0) {
        bar_->setRange(0, 1000);
        bar_->setValue(static_cast<int>(done * 1000));
    } else {
        bar_->setRange(0, 0);
    }
}

}  // namespace orva::ui
