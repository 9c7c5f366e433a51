#pragma once
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <functional>

// The queue's jobs, shared by the GUI thread and the engine's sequencer.
// Every read hands out a copy and every change happens under the lock, so a
// builder never sees a record half replaced.
class JobList
{
public:
    int size() const
    {
        QMutexLocker lock(&mutex);
        return jobs.size();
    }
    SingleJobData at(int index) const
    {
        QMutexLocker lock(&mutex);
        return jobs.value(index);
    }
    void update(int index, const std::function<void(SingleJobData &)> &change)
    {
        QMutexLocker lock(&mutex);
        if (index >= 0 && index < jobs.size())
            change(jobs[index]);
    }
    QList<SingleJobData> all() const
    {
        QMutexLocker lock(&mutex);
        return jobs;
    }
    void append(const SingleJobData &job)
    {
        QMutexLocker lock(&mutex);
        jobs.append(job);
    }
    void clear()
    {
        QMutexLocker lock(&mutex);
        jobs.clear();
    }

private:
    mutable QMutex mutex;
    QList<SingleJobData> jobs;
};
