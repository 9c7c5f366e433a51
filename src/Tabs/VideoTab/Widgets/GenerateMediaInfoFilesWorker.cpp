#include "Tabs/VideoTab/Widgets/GenerateMediaInfoFilesWorker.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/MuxSetting/Widgets/ExternalTools.h"
#include "Tabs/VideoTab/Widgets/MediaInfoCache.h"

#include <QThread>
#include <stdexcept>

GenerateMediaInfoFilesWorker::GenerateMediaInfoFilesWorker(const QStringList &videos, QObject *parent)
    : QObject(parent), video_list(videos)
{
}

void GenerateMediaInfoFilesWorker::run()
{
    try {
        for (const QString &video : video_list) {
            const QString cache_file = media_info_file_path(video);
            if (!identify_video(video, cache_file))
                throw std::runtime_error(QStringLiteral("Can't create %1").arg(cache_file).toStdString());
            QThread::msleep(50); // lets the counter be seen
            emit job_succeeded_signal();
        }
        emit finished_all_jobs_signal();
    } catch (const std::exception &e) {
        write_to_log_file(QStringLiteral("GenerateMediaInfoFilesWorker: %1\n").arg(QString::fromLocal8Bit(e.what())));
    }
}
