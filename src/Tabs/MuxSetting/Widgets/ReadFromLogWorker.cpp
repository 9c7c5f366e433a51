#include "Tabs/MuxSetting/Widgets/ReadFromLogWorker.h"

#include <QFile>

namespace {
ReadFromLogWorker::LineEffect mkvmerge_line(const QString &line)
{
    using E = ReadFromLogWorker::LineEffect;
    if (line.contains(QLatin1String("Progress:")))
        return E::Progress;
    if (line.contains(QLatin1String("Error in the Matroska file structure")))
        return E::ErrorGoOn;
    if (line.contains(QLatin1String("Multiplexing took")))
        return E::Done;
    if (line.contains(QLatin1String("Error: ")))
        return E::ErrorStop;
    return E::None;
}

ReadFromLogWorker::LineEffect mkvpropedit_line(const QString &line)
{
    using E = ReadFromLogWorker::LineEffect;
    if (line.contains(QLatin1String("Done.")) || line.contains(QLatin1String("No changes were made")))
        return E::Done;
    if (line.contains(QLatin1String("Error:")))
        return E::ErrorStop;
    return E::None;
}
} // namespace

int digits_of(const QString &line)
{
    QString digits;
    for (const QChar c : line)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    return digits.left(9).toInt();
}

ReadFromLogWorker::ReadFromLogWorker(LineRule line_rule, QObject *parent)
    : QObject(parent), rule(line_rule), poll_timer(new QTimer(this))
{
    qRegisterMetaType<MuxingParams>();
    poll_timer->setInterval(50);
    connect(poll_timer, &QTimer::timeout, this, [this] { read_new_lines(false); });
}

void ReadFromLogWorker::start_reading(const QString &log_path, qint64 offset, int index)
{
    path = log_path;
    position = offset;
    job_index = index;
    splitter = LogLineSplitter();
    report = MuxingParams();
    report.index = index;
    wait = false;
    poll_timer->start();
}

void ReadFromLogWorker::process_ended()
{
    if (!wait)
        read_new_lines(true);
}

void ReadFromLogWorker::stop_worker()
{
    stop = true;
    poll_timer->stop();
    emit all_finished();
}

void ReadFromLogWorker::finish_reading()
{
    poll_timer->stop();
    wait = true;
    emit finished_job_signal();
}

void ReadFromLogWorker::read_new_lines(bool last_read)
{
    if (wait)
        return;
    QFile log(path);
    QByteArray fresh;
    if (log.open(QIODevice::ReadOnly) && log.seek(position)) {
        fresh = log.readAll();
        position += fresh.size();
    }
    QStringList lines = splitter.feed(fresh);
    if (last_read)
        lines += splitter.flush();
    for (const QString &line : lines) {
        switch (rule(line)) {
        case LineEffect::None:
            continue;
        case LineEffect::Progress:
            report.progress = digits_of(line);
            emit send_muxing_progress_data_signal(report);
            continue;
        case LineEffect::ErrorGoOn:
            report.error = true;
            report.message = line + QLatin1Char('\n');
            emit send_muxing_progress_data_signal(report);
            continue;
        case LineEffect::Done:
            report.progress = 100;
            emit send_muxing_progress_data_signal(report);
            finish_reading();
            return;
        case LineEffect::ErrorStop:
            report.error = true;
            report.message = line + QLatin1Char('\n');
            emit send_muxing_progress_data_signal(report);
            finish_reading();
            return;
        }
    }
    if (last_read)
        finish_reading(); // the tool ended without its last line: its exit code decides
}

ReadFromMkvmergeLogWorker::ReadFromMkvmergeLogWorker(QObject *parent) : ReadFromLogWorker(&mkvmerge_line, parent) {}

ReadFromMkvpropeditLogWorker::ReadFromMkvpropeditLogWorker(QObject *parent)
    : ReadFromLogWorker(&mkvpropedit_line, parent)
{
}
