#include "ui/background_job.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace orva::ui {

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() { abandon(); }

void BackgroundJob::start(std::shared_ptr<AnalysisJob> job) {
    abandon();
    job_ = std::move(job);
    progress_ = std::make_shared<SharedProgress>();
    // The worker holds the job and its progress itself: either may outlive
    // this object, and an abandoned job runs to its next look at the
    // progress on what it owns alone.
    watcher_ = new QFutureWatcher<void>(this);
    connect(watcher_, &QFutureWatcher<void>::finished, this, &BackgroundJob::done);
    watcher_->setFuture(QtConcurrent::run([job = job_, progress = progress_] { job->run(*progress); }));
}

void BackgroundJob::cancel() {
    if (progress_) progress_->cancel();
}

void BackgroundJob::abandon() {
    if (!job_) return;
    progress_->cancel();
    watcher_->disconnect(this);
    watcher_->deleteLater();
    watcher_ = nullptr;
    progress_.reset();
    job_.reset();
}

void BackgroundJob::done() {
    std::shared_ptr<AnalysisJob> job = std::exchange(job_, nullptr);
    progress_.reset();
    watcher_->deleteLater();
    watcher_ = nullptr;
    emit finished(std::move(job));
}

}  // namespace orva::ui
