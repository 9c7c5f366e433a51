/*
 * Runs one tool per job, sending its standard output to the muxing log and keeping its standard
 * error in memory, then reports the end through finished_job_signal. A failed start or a crash is
 * also written to that log as an "Error: " line, which both log readers treat as a stopping error.
 */
#include "Tabs/MuxSetting/Widgets/StartMuxingProcessWorker.h"
#include "Startup/SharedFunctions.h"
#include "Startup/ToolProcess.h"
#include "Tabs/MuxSetting/Widgets/ExternalTools.h"

#include <QFile>

StartMuxingProcessWorker::StartMuxingProcessWorker(QObject *parent) : QObject(parent) {}

void StartMuxingProcessWorker::run_command(const QString &tool, const QString &tool_program,
                                           const QStringList &arguments, const QString &muxing_log_path)
{
    wait = false;
    tool_name = tool;
    program = tool_program;
    log_path = muxing_log_path;
    error_output.clear();
    // The previous job's process is deleted first; deleting a null pointer does nothing.
    delete process;
    process = new ToolProcess(this);
    process->set_standard_output_file(log_path);
    process->set_standard_error_piped();
    // Read as it comes and keep only the end: a tool that floods its standard
    // error must not fill the memory.
    connect(process, &ToolProcess::ready_read_standard_error, this, &StartMuxingProcessWorker::keep_error_output_tail);
    connect(process, &ToolProcess::finished, this, [this](int exit_code, bool crashed) {
        keep_error_output_tail();
        if (crashed) {
            report_failure(abnormal_end_text(tool_name, exit_code), exit_code);
            return;
        }
        // A normal end is reported as true whatever the exit code; the code itself is passed on as
        // it is.
        wait = true;
        emit finished_job_signal(exit_code, true, QString(), QString::fromUtf8(error_output));
    });
    if (!process->start(program, arguments))
        report_failure(failed_start_text(tool_name, program, process->error_string()), -1);
}

void StartMuxingProcessWorker::keep_error_output_tail()
{
    if (!process)
        return;
    error_output += process->read_all_standard_error();
    // Only the last kept_error_output_bytes bytes are kept; older bytes are dropped from the
    // front.
    if (error_output.size() > kept_error_output_bytes)
        error_output.remove(0, error_output.size() - kept_error_output_bytes);
}

void StartMuxingProcessWorker::report_failure(const QString &failure, int exit_code)
{
    // In the muxing log before the reader's last read, which the signal below sets off.
    QFile log(log_path);
    if (log.open(QIODevice::Append))
        log.write(QStringLiteral("Error: %1\n").arg(failure).toUtf8());
    log.close();
    write_to_log_file(failure);
    wait = true;
    emit finished_job_signal(exit_code, false, failure, QString::fromUtf8(error_output));
}

void StartMuxingProcessWorker::stop_worker()
{
    stop = true;
    emit all_finished();
}
