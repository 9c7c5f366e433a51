#pragma once
#include <QObject>
#include <QStringList>
#include <atomic>

class ToolProcess;

// Runs one tool at a time, its standard output appended to the muxing log.
class StartMuxingProcessWorker : public QObject
{
    Q_OBJECT
public:
    explicit StartMuxingProcessWorker(QObject *parent = nullptr);

    // Called through the worker's own thread.
    // `tool` names the program in messages ("mkvmerge"), whatever its path.
    void run_command(const QString &tool, const QString &program, const QStringList &arguments,
                     const QString &log_path);
    void stop_worker();

    std::atomic<bool> wait{true};
    std::atomic<bool> stop{false};

signals:
    // normal_exit is false when the tool could not start, crashed or was killed;
    // `failure` then says which. `error_output` is the end of what the tool wrote
    // to its standard error.
    void finished_job_signal(int exit_code, bool normal_exit, const QString &failure, const QString &error_output);
    void all_finished();

private:
    void keep_error_output_tail();
    void report_failure(const QString &failure, int exit_code);

    ToolProcess *process = nullptr;
    QString tool_name;
    QString program;
    QString log_path;
    QByteArray error_output;
};

// How much of a tool's standard error is kept to explain a failure.
constexpr int kept_error_output_bytes = 4096;
