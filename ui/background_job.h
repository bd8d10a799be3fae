// A job (app/analysis_controller.h) whose computation runs on a worker of
// Qt's pool while the window's thread stays free, with the progress it
// reports and a way to stop it. What the job computed is handed back on the
// window's thread (finished), where it is shown at the event boundary.
#pragma once

#include <QObject>
#include <memory>

#include "app/analysis_controller.h"
#include "core/progress.h"

template <class T>
class QFutureWatcher;

namespace orva::ui {

class BackgroundJob : public QObject {
    Q_OBJECT
public:
    explicit BackgroundJob(QObject* parent = nullptr);
    // A job still running is abandoned.
    ~BackgroundJob() override;

    // Starts `job`'s computation on a worker; a job still running is
    // abandoned first.
    void start(std::shared_ptr<AnalysisJob> job);
    // Asks the running job to stop: it ends with Cancelled at its next look
    // at the progress, and is handed on as any other (finish() throws it).
    void cancel();
    // Lets the running job go: it is told to stop, and whatever it computes
    // is never handed on. Nothing it read is kept.
    void abandon();

    bool busy() const { return job_ != nullptr; }
    // The progress of the running job, nullptr when none runs.
    std::shared_ptr<const SharedProgress> progress() const { return progress_; }

signals:
    // The job's computation ended (or stopped on cancel()): finish() shows it.
    void finished(std::shared_ptr<AnalysisJob> job);

private:
    void done();

    std::shared_ptr<AnalysisJob> job_;
    std::shared_ptr<SharedProgress> progress_;
    QFutureWatcher<void>* watcher_ = nullptr;
};

}  // namespace orva::ui
