#pragma once
#include <QObject>
#include <QStringList>

// Identifies each video in turn into the cache; lives in a thread of its own.
class GenerateMediaInfoFilesWorker : public QObject
{
    Q_OBJECT
public:
    explicit GenerateMediaInfoFilesWorker(const QStringList &videos, QObject *parent = nullptr);
    void run();

    QStringList video_list;

signals:
    void job_succeeded_signal();
    void finished_all_jobs_signal();
    // A video could not be identified at all; the run stops there.
    void failed_signal(const QString &video, const QString &reason);
};
