#pragma once
#include "Tabs/MuxSetting/Widgets/LogLineSplitter.h"
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"

#include <QObject>
#include <QTimer>
#include <atomic>

Q_DECLARE_METATYPE(MuxingParams)

// Follows the muxing log while a tool runs and turns its lines into reports.
// It looks for new lines on a short timer and reads once more the moment the
// tool has ended, so a job never waits on a timer to finish.
class ReadFromLogWorker : public QObject
{
    Q_OBJECT
public:
    enum class LineEffect { None, Progress, ErrorGoOn, Done, ErrorStop };
    using LineRule = LineEffect (*)(const QString &line);

    explicit ReadFromLogWorker(LineRule rule, QObject *parent = nullptr);

    // All three are called through the worker's own thread.
    void start_reading(const QString &log_path, qint64 offset, int index);
    void process_ended();
    void stop_worker();

    std::atomic<int> job_index{0};
    std::atomic<bool> wait{true};
    std::atomic<bool> stop{false};

signals:
    void send_muxing_progress_data_signal(const MuxingParams &params);
    void finished_job_signal();
    void all_finished();

private:
    void read_new_lines(bool last_read);
    // True when a line ended the reading.
    bool take_lines(const QStringList &lines);
    void send_report();
    void finish_reading();

    LineRule rule;
    QTimer *poll_timer;
    QString path;
    qint64 position = 0;
    LogLineSplitter splitter;
    MuxingParams report;
    bool reported_once = false;
};

class ReadFromMkvmergeLogWorker : public ReadFromLogWorker
{
    Q_OBJECT
public:
    explicit ReadFromMkvmergeLogWorker(QObject *parent = nullptr);
};

class ReadFromMkvpropeditLogWorker : public ReadFromLogWorker
{
    Q_OBJECT
public:
    explicit ReadFromMkvpropeditLogWorker(QObject *parent = nullptr);
};

// The number formed by every decimal digit of a line, in order ("Progress: 42%" gives 42).
int digits_of(const QString &line);
// A progress line's percentage, kept within 0 to 100.
int progress_of(const QString &line);
