#include "Tabs/MuxSetting/Widgets/StartMuxingProcessWorker.h"

#include <QFile>

StartMuxingProcessWorker::StartMuxingProcessWorker(QObject *parent) : QObject(parent) {}

void StartMuxingProcessWorker::run_command(const QString &program, const QStringList &arguments,
                                           const QString &log_path)
{
    wait = false;
    delete process;
    process = new QProcess(this);
    process->setStandardOutputFile(log_path, QIODevice::Append);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exit_code, QProcess::ExitStatus status) {
                wait = true;
                emit finished_job_signal(exit_code, status == QProcess::NormalExit);
            });
    connect(process, &QProcess::errorOccurred, this, [this, program, log_path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash also ends in finished()
        QFile log(log_path);
        if (log.open(QIODevice::Append))
            log.write(QStringLiteral("Error: can't start %1: %2\n").arg(program, process->errorString()).toUtf8());
        log.close(); // on disk before the reader's last read, which the signal below sets off
        wait = true;
        emit finished_job_signal(-1, false);
    });
    process->start(program, arguments);
}

void StartMuxingProcessWorker::stop_worker()
{
    stop = true;
    emit all_finished();
}
