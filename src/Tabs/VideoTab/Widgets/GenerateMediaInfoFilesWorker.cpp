/*
 * Identifies the given videos one at a time into cache files named after their paths, and signals
 * each success. The first failure or std::exception ends the run, is logged and is reported with
 * its video; otherwise the end of the list is signalled.
 */
#include "Tabs/VideoTab/Widgets/GenerateMediaInfoFilesWorker.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/MuxSetting/Widgets/ExternalTools.h"
#include "Tabs/VideoTab/Widgets/MediaInfoCache.h"

#include <QThread>
#include <exception>

GenerateMediaInfoFilesWorker::GenerateMediaInfoFilesWorker(const QStringList &videos, QObject *parent)
    : QObject(parent), video_list(videos)
{
}

void GenerateMediaInfoFilesWorker::run()
{
    // Declared outside the loop so that the log names the video that failed.
    QString video;
    QString failure;
    try {
        for (const QString &path : video_list) {
            video = path;
            if (!identify_video(video, media_info_file_path(video), &failure))
                break;
            QThread::msleep(50); // lets the counter be seen
            emit job_succeeded_signal();
        }
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (failure.isEmpty()) {
        emit finished_all_jobs_signal();
        return;
    }
    write_to_log_file(QStringLiteral("GenerateMediaInfoFilesWorker: can't identify %1: %2\n").arg(video, failure));
    emit failed_signal(video, failure);
}
