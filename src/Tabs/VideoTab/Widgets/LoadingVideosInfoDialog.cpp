/*
 * Shows a spinner and a progress count while a GenerateMediaInfoFilesWorker runs in a thread that
 * the constructor starts. The worker's signals drive the dialog: each success raises the count, a
 * failure stores the message, and either ending quits the thread. The thread's finished signal
 * then closes the dialog shortly after. Once the spinner is gone, execute() shows any stored
 * failure in an error dialog.
 */
#include "Tabs/VideoTab/Widgets/LoadingVideosInfoDialog.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/VideoTab/Widgets/GenerateMediaInfoFilesWorker.h"
#include "Widgets/ErrorDialog.h"

#include <QHBoxLayout>
#include <QThread>
#include <QTimer>

LoadingVideosInfoDialog::LoadingVideosInfoDialog(const QStringList &videos, QWidget *parent)
    : QDialog(parent), videos_list(videos), videos_count(videos.size())
{
    setWindowTitle(QStringLiteral("Loading Media Info"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    spinner = new QMovie(GlobalFiles::SpinnerIconPath, QByteArray(), this);
    spinner_label = new QLabel;
    spinner_label->setMovie(spinner);
    status_label = new QLabel(QStringLiteral("Scanning Video 0/%1").arg(videos_count));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 12, 8, 12);
    layout->addStretch(2);
    layout->addWidget(spinner_label);
    layout->addWidget(status_label);
    layout->addStretch(3);

    // Neither has a parent; the deleteLater connections below free the worker on either ending,
    // and the thread once it has finished.
    auto *thread = new QThread;
    auto *worker = new GenerateMediaInfoFilesWorker(videos_list);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &GenerateMediaInfoFilesWorker::run);
    // The worker emits from its own thread, so these calls are queued to the dialog's thread.
    connect(worker, &GenerateMediaInfoFilesWorker::job_succeeded_signal, this,
            &LoadingVideosInfoDialog::update_progress);
    connect(worker, &GenerateMediaInfoFilesWorker::finished_all_jobs_signal, thread, &QThread::quit);
    connect(worker, &GenerateMediaInfoFilesWorker::finished_all_jobs_signal, worker, &QObject::deleteLater);
    // A failed run ends its thread and worker too.
    connect(worker, &GenerateMediaInfoFilesWorker::failed_signal, thread, &QThread::quit);
    connect(worker, &GenerateMediaInfoFilesWorker::failed_signal, worker, &QObject::deleteLater);
    connect(worker, &GenerateMediaInfoFilesWorker::failed_signal, this,
            &LoadingVideosInfoDialog::identification_failed);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &LoadingVideosInfoDialog::stop_loading);
    spinner->start();
    thread->start();
}

void LoadingVideosInfoDialog::update_progress()
{
    ++current_video_done_index;
    // With 3 videos, the second success shows " Scanning Video 2/3".
    status_label->setText(QStringLiteral(" Scanning Video %1/%2").arg(current_video_done_index).arg(videos_count));
}

void LoadingVideosInfoDialog::identification_failed(const QString &video, const QString &reason)
{
    failure = QStringLiteral("Can't read the media information of\n%1:\n%2").arg(video, reason);
}

void LoadingVideosInfoDialog::stop_loading()
{
    // finished is set before close(), so an execute() reached after this point skips exec()
    // instead of waiting on a dialog that is already done.
    QTimer::singleShot(100, this, [this] {
        finished = true;
        spinner->stop();
        close();
    });
}

void LoadingVideosInfoDialog::execute()
{
    if (!finished)
        exec();
    if (!failure.isEmpty()) {
        ErrorDialog dialog(QStringLiteral("Media Info Error"), failure);
        dialog.execute();
    }
}
