#pragma once
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <atomic>

// Runs one tool at a time, its standard output appended to the muxing log.
class StartMuxingProcessWorker : public QObject
{
    Q_OBJECT
public:
    explicit StartMuxingProcessWorker(QObject *parent = nullptr);

    // Called through the worker's own thread.
    void run_command(const QString &program, const QStringList &arguments, const QString &log_path);
    void stop_worker();

    std::atomic<bool> wait{true};
    std::atomic<bool> stop{false};

signals:
    // normal_exit is false when the tool could not start, crashed or was killed.
    void finished_job_signal(int exit_code, bool normal_exit);
    void all_finished();

private:
    QProcess *process = nullptr;
};
