// Peak memory of a run whose tool prints a flood against the same run with a quiet tool.
// The tool is mkvmerge behind a small script that first prints N MB to its standard
// output (into the muxing log) and N/4 MB to its standard error. Each run starts with
// the peak reset, so each figure is that run's own.
// Usage: bench_tool_output [MB of output, default 400] [rounds, default 2]
#include "BenchAppState.h"
#include "BenchCommon.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
// Linux: writing 5 to clear_refs starts VmHWM again from the current size.
void reset_peak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        qFatal("can't reset the peak memory figure");
}

QString write_tool(const QString &path, int megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("can't write %s", qPrintable(path));
    QString text = QStringLiteral("#!/bin/sh\ncase \"$1\" in @*) ;; *) exec mkvmerge \"$@\" ;; esac\n");
    if (megabytes > 0)
        text += QStringLiteral("yes 'Warning: something the tool repeats' | head -c %1\n"
                               "yes 'noise on standard error' | head -c %2 >&2\n")
                    .arg(qint64(megabytes) << 20)
                    .arg(qint64(megabytes / 4) << 20);
    text += QStringLiteral("exec mkvmerge \"$@\"\n");
    file.write(text.toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// One job through the queue table; returns the run's peak resident memory in kB.
long run_once(JobQueueTable *table, const QString &tool, const QString &destination)
{
    GlobalFiles::MKVMERGE_PATH = tool;
    QFile::remove(GlobalFiles::MuxingLogFilePath);
    QFile::remove(QDir(destination).filePath(QStringLiteral("Ep1.mkv")));
    table->setup_queue();
    reset_peak();
    QEventLoop loop;
    QObject::connect(table, &JobQueueTable::finished_all_jobs_signal, &loop, &QEventLoop::quit);
    QTimer::singleShot(30 * 60 * 1000, [] { qFatal("the run did not end in 30 minutes"); });
    table->start_muxing();
    loop.exec();
    const long peak = peak_rss_kb();
    const SingleJobData job = table->data->at(0);
    if (!job.done || job.error_occurred)
        qFatal("the job failed: %s", qPrintable(job.muxing_message));
    const qint64 log_size = QFileInfo(GlobalFiles::MuxingLogFilePath).size();
    QTextStream(stdout) << "  muxing log " << log_size / (1 << 20) << " MB, peak " << peak << " kB\n";
    table->clear_queue();
    QFile::remove(GlobalFiles::MuxingLogFilePath);
    return peak;
}
} // namespace

int main(int argc, char **argv)
{
    bench_default_to_offscreen();
    QApplication app(argc, argv);
    const int megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 400;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2;
    const QString work = prepare_bench_state();
    using G = GlobalSetting;
    const QString videos = make_folder(QStringLiteral("flood/videos"));
    const QString video = copy_media(QStringLiteral("mkv"), videos + QStringLiteral("/Ep1.mkv"));
    G::VIDEO_FILES_LIST = QStringList{QStringLiteral("Ep1.mkv")};
    G::VIDEO_FILES_ABSOLUTE_PATH_LIST = QStringList{video};
    G::VIDEO_FILES_SIZE_LIST = QStringList{QStringLiteral("0.1 MB")};
    G::VIDEO_DEFAULT_DURATION_FPS = QStringLiteral("25p");
    G::DESTINATION_FOLDER_PATH = make_folder(QStringLiteral("flood/out"));
    GlobalFiles::MuxingLogFilePath = QDir(work).filePath(QStringLiteral("flood-log.txt"));
    const QString quiet = write_tool(QDir(work).filePath(QStringLiteral("quiet-mkvmerge")), 0);
    const QString loud = write_tool(QDir(work).filePath(QStringLiteral("loud-mkvmerge")), megabytes);

    auto *table = new JobQueueTable;
    table->show_necessary_columns();
    QTextStream out(stdout);
    QList<double> differences;
    for (int r = 0; r < rounds; ++r) {
        // Alternate the order so neither side always meets a warmer process.
        long quiet_peak = 0, loud_peak = 0;
        out << "round " << r + 1 << "\n";
        if (r % 2 == 0) {
            quiet_peak = run_once(table, quiet, G::DESTINATION_FOLDER_PATH);
            loud_peak = run_once(table, loud, G::DESTINATION_FOLDER_PATH);
        } else {
            loud_peak = run_once(table, loud, G::DESTINATION_FOLDER_PATH);
            quiet_peak = run_once(table, quiet, G::DESTINATION_FOLDER_PATH);
        }
        differences << double(loud_peak - quiet_peak);
        out << "  quiet " << quiet_peak << " kB, " << megabytes << " MB of output " << loud_peak << " kB, difference "
            << loud_peak - quiet_peak << " kB\n";
        out.flush();
    }
    std::sort(differences.begin(), differences.end());
    out << "median difference of peak memory, loud - quiet: " << median(differences) << " kB (spread "
        << differences.first() << " to " << differences.last() << ")\n";
    delete table;
    return 0;
}
