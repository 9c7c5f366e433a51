/*
 * Follows a tool's muxing log from a given offset and turns its lines into MuxingParams reports.
 * Each read reopens the file, seeks to the remembered position and feeds bounded pieces to a line
 * splitter. A per-tool rule sorts each complete line. Progress is reported on change, a Matroska
 * structure error is reported without stopping, and a done or error line sends a final report and
 * ends the reading until the next start_reading.
 */
#include "Tabs/MuxSetting/Widgets/ReadFromLogWorker.h"

#include <QFile>

namespace {
// The tools echo input paths in their messages, so only a line that begins
// with a marker is the tool's own report.
bool begins(const QString &line, const char *marker)
{
    return line.startsWith(QLatin1String(marker));
}

ReadFromLogWorker::LineEffect mkvmerge_line(const QString &line)
{
    using E = ReadFromLogWorker::LineEffect;
    if (begins(line, "Progress:"))
        return E::Progress;
    // This error is reported but the job goes on; a plain "Error: " line stops it.
    if (begins(line, "Error in the Matroska file structure"))
        return E::ErrorGoOn;
    if (begins(line, "Multiplexing took"))
        return E::Done;
    if (begins(line, "Error: "))
        return E::ErrorStop;
    return E::None;
}

ReadFromLogWorker::LineEffect mkvpropedit_line(const QString &line)
{
    using E = ReadFromLogWorker::LineEffect;
    if (begins(line, "Done.") || begins(line, "No changes were made"))
        return E::Done;
    if (begins(line, "Error:"))
        return E::ErrorStop;
    return E::None;
}

// Read in bounded pieces: a tool may print far more than is worth holding.
constexpr qint64 read_piece_bytes = 64 * 1024;
} // namespace

// Only ASCII digits count and at most nine are kept, so the number stays inside int; "Progress:
// 1/3 50%" gives 1350, which progress_of bounds to 100.
int digits_of(const QString &line)
{
    QString digits;
    for (const QChar c : line)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    return digits.left(9).toInt();
}

int progress_of(const QString &line)
{
    return qBound(0, digits_of(line), 100);
}

ReadFromLogWorker::ReadFromLogWorker(LineRule line_rule, QObject *parent)
    : QObject(parent), rule(line_rule), poll_timer(new QTimer(this))
{
    // Registering the type lets the report signal carry MuxingParams through queued connections
    // between threads.
    qRegisterMetaType<MuxingParams>();
    poll_timer->setInterval(50);
    connect(poll_timer, &QTimer::timeout, this, [this] { read_new_lines(false); });
}

void ReadFromLogWorker::start_reading(const QString &log_path, qint64 offset, int index)
{
    path = log_path;
    position = offset;
    job_index = index;
    // The splitter and report start afresh, so a partial line or message from the previous job
    // cannot reach this one.
    splitter = LogLineSplitter();
    report = MuxingParams();
    report.index = index;
    reported_once = false;
    wait = false;
    poll_timer->start();
}

void ReadFromLogWorker::process_ended()
{
    // When a done or error line has already finished the job, there is nothing more to read.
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
    // A log that cannot be opened or seeked yet is retried on the next poll; on the last read the
    // job is finished anyway.
    if (!log.open(QIODevice::ReadOnly) || !log.seek(position)) {
        if (last_read)
            finish_reading();
        return;
    }
    for (;;) {
        const QByteArray piece = log.read(read_piece_bytes);
        position += piece.size();
        // A short piece means the reader has caught up with what the tool has written so far.
        const bool at_end = piece.size() < read_piece_bytes;
        QStringList lines = splitter.feed(piece);
        // Only the last read flushes a trailing line without a line break; during polling that
        // line may still be half written.
        if (last_read && at_end)
            lines += splitter.flush();
        if (take_lines(lines))
            return;
        if (at_end)
            break;
    }
    if (last_read)
        finish_reading(); // the tool ended without its last line: its exit code decides
}

bool ReadFromLogWorker::take_lines(const QStringList &lines)
{
    for (const QString &line : lines) {
        switch (rule(line)) {
        case LineEffect::None:
            continue;
        case LineEffect::Progress: {
            // A report per change, not per line: a tool repeating itself must not flood the queue.
            const int progress = progress_of(line);
            // reported_once forces the first report even when the progress is still 0.
            if (progress == report.progress && reported_once)
                continue;
            report.progress = progress;
            send_report();
            continue;
        }
        case LineEffect::ErrorGoOn:
            report.error = true;
            report.message = line + QLatin1Char('\n');
            send_report();
            continue;
        case LineEffect::Done:
            report.progress = 100;
            send_report();
            finish_reading();
            return true;
        case LineEffect::ErrorStop:
            report.error = true;
            report.message = line + QLatin1Char('\n');
            send_report();
            finish_reading();
            return true;
        }
    }
    return false;
}

void ReadFromLogWorker::send_report()
{
    reported_once = true;
    emit send_muxing_progress_data_signal(report);
}

ReadFromMkvmergeLogWorker::ReadFromMkvmergeLogWorker(QObject *parent) : ReadFromLogWorker(&mkvmerge_line, parent) {}

ReadFromMkvpropeditLogWorker::ReadFromMkvpropeditLogWorker(QObject *parent)
    : ReadFromLogWorker(&mkvpropedit_line, parent)
{
}
