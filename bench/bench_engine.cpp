// The muxing engine (queue built by the job queue table, run by start_muxing) against a
// plain loop of QProcess calls doing the same work: identify each video, then mkvmerge
// with the very options file the engine writes. Rounds alternate which one goes first.
// Usage: bench_engine [small|large|both] [rounds]
#include "BenchAppState.h"
#include "Startup/GlobalFiles.h"
#include "BenchCommon.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <sys/resource.h>

namespace {
// CPU time of this process alone (all its threads, not the tools it starts), ms.
double own_cpu_ms()
{
    // Adds user and system time from getrusage into milliseconds. RUSAGE_SELF counts only this
    // process's threads, so the time mkvmerge spends never shows up here. For example, utime 1 s
    // 200000 µs and stime 0 s 500000 µs give (1 + 0) × 1000 + (200000 + 500000) / 1000 = 1700 ms.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// One timed pass: wall-clock ms and this process's CPU ms. compare keeps a separate median for
// each.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Fills the three parallel video lists the queue reads, one entry per path in the same order, so
// index i names, locates and sizes the same video. Sizes are decimal megabytes to two places, e.g.
// 1234567 bytes gives "1.23 MB". Clearing first stops the large run from being appended to the
// small one's videos. The MKV-only flag is cleared because every clip made here is .mp4.
void set_videos(const QStringList &paths)
{
    using G = GlobalSetting;
    G::VIDEO_FILES_LIST.clear();
    G::VIDEO_FILES_ABSOLUTE_PATH_LIST.clear();
    G::VIDEO_FILES_SIZE_LIST.clear();
    for (const QString &path : paths) {
        G::VIDEO_FILES_LIST << QFileInfo(path).fileName();
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST << path;
        G::VIDEO_FILES_SIZE_LIST << QStringLiteral("%1 MB").arg(QFileInfo(path).size() / 1e6, 0, 'f', 2);
    }
    G::VIDEO_SOURCE_MKV_ONLY = false;
}

// Opening with Truncate empties the file, or creates it if it is absent, and it closes again when
// it leaves scope. A failure aborts the whole bench rather than timing against a stale log.
void truncate_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("can't write %s", qPrintable(path));
}

// Expected output of each video: the destination, then completeBaseName, then ".mkv".
// completeBaseName drops only the last suffix, so "Clip 01.mp4" becomes "<destination>/Clip
// 01.mkv".
QStringList outputs(const QStringList &videos, const QString &destination)
{
    QStringList paths;
    for (const QString &video : videos)
        paths << QDir(destination).filePath(QFileInfo(video).completeBaseName() + QStringLiteral(".mkv"));
    return paths;
}

// A missing file also has size 0, so missing and empty outputs both abort here. Deleting each
// output leaves the destination empty for the next pass, so a leftover file can never satisfy a
// later check.
void check_and_delete_outputs(const QStringList &videos, const QString &destination, const char *who)
{
    for (const QString &path : outputs(videos, destination)) {
        if (QFileInfo(path).size() <= 0)
            qFatal("%s left no output %s", who, qPrintable(path));
        QFile::remove(path);
    }
}

// The engine as the start button drives it: a fresh log, then start_muxing until all jobs end.
Timing run_engine(JobQueueTable *table, const QStringList &videos, const QString &destination)
{
    // Each engine run starts from an empty muxing log, so the log does not grow from one round to
    // the next.
    truncate_file(GlobalFiles::MuxingLogFilePath);
    // The queue is built from GlobalSetting before the clock starts, so only muxing is timed.
    table->setup_queue();
    QEventLoop loop;
    // The loop returns once the table reports that every job has ended.
    QObject::connect(table, &JobQueueTable::finished_all_jobs_signal, &loop, &QEventLoop::quit);
    // Single-shot guard: if the signal never comes, the bench aborts after 20 minutes instead of
    // hanging. The timer is destroyed when the function returns, so it cannot fire during a later
    // run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { qFatal("the engine did not finish in 20 minutes"); });
    guard.start(20 * 60 * 1000);
    // CPU is sampled before the clock starts and sampled again after the loop. Only the difference
    // is kept.
    const double cpu = own_cpu_ms();
    QElapsedTimer clock;
    clock.start();
    table->start_muxing();
    loop.exec();
    const Timing timing{clock.nsecsElapsed() / 1e6, own_cpu_ms() - cpu};
    // Every job must end done and without error, so that a run which failed early is not reported
    // as a fast one.
    for (int i = 0; i < table->data->size(); ++i) {
        const SingleJobData job = table->data->at(i);
        if (!job.done || job.error_occurred)
            qFatal("engine job %d: done %d, error %d: %s", i, job.done, job.error_occurred, qPrintable(job.muxing_message));
    }
    // Outputs are checked after the timing is taken, so the check is not counted.
    check_and_delete_outputs(videos, destination, "the engine");
    return timing;
}

// The same work with one plain QProcess after another.
Timing run_plain(const QStringList &videos, const QStringList &options_files, const QString &destination,
                 const QString &work_folder)
{
    // Each identify overwrites the same file, so only the last video's JSON survives. The output
    // goes to a file and is never parsed.
    const QString info = QDir(work_folder).filePath(QStringLiteral("plain-info.json"));
    const QString log = QDir(work_folder).filePath(QStringLiteral("plain-log.txt"));
    // The log is emptied once per pass, and each mux then appends to it.
    truncate_file(log);
    const double cpu = own_cpu_ms();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < videos.size(); ++i) {
        QProcess identify;
        identify.setStandardOutputFile(info, QIODevice::Truncate);
        identify.setStandardErrorFile(QProcess::nullDevice());
        // The identify's stderr is discarded and its exit status is not checked.
        identify.start(GlobalFiles::MKVMERGE_PATH, {QStringLiteral("-J"), videos.at(i)});
        identify.waitForFinished(-1);
        QProcess mux;
        mux.setStandardOutputFile(log, QIODevice::Append);
        mux.start(GlobalFiles::MKVMERGE_PATH, {QStringLiteral("@") + options_files.at(i)});
        mux.waitForFinished(-1);
        // Only exit code 2 aborts, so a mux that ends with warnings (exit code 1 in mkvmerge)
        // still counts.
        if (mux.exitStatus() != QProcess::NormalExit || mux.exitCode() == 2)
            qFatal("plain mkvmerge failed on %s", qPrintable(videos.at(i)));
    }
    // As in run_engine, the clock stops before the outputs are checked.
    const Timing timing{clock.nsecsElapsed() / 1e6, own_cpu_ms() - cpu};
    check_and_delete_outputs(videos, destination, "the plain loop");
    return timing;
}

// The options files the engine will write, built the engine's way before any timing.
QStringList copy_engine_options_files(JobQueueTable *table, const QString &folder)
{
    // Builds the queue only to get each job's data. Constructing GetJsonForMkvmergeJob is expected
    // to leave that job's options at mkvmergeJsonJobFilePath. Each job's file is therefore copied
    // out before the next job is built. QFile::copy will not overwrite, so any old copy is removed
    // first. clear_queue then leaves the timed engine runs to set up their own queue.
    table->setup_queue();
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < table->data->size(); ++i) {
        GetJsonForMkvmergeJob job(table->data->at(i));
        const QString copy = QDir(folder).filePath(QStringLiteral("options-%1.json").arg(i));
        QFile::remove(copy);
        if (!QFile::copy(GlobalFiles::mkvmergeJsonJobFilePath, copy))
            qFatal("can't copy the options file");
        files << copy;
    }
    table->clear_queue();
    return files;
}

struct Result {
    double engine = 0;
    double plain = 0;
    double engine_cpu = 0;
    double plain_cpu = 0;
};

Result compare(const QString &label, JobQueueTable *table, const QStringList &videos, const QString &work_folder,
               int rounds)
{
    // The destination and video list must be set before copy_engine_options_files, because the
    // options files are built from them. This gives the plain loop the same destination and inputs
    // as the engine.
    const QString destination = QDir(work_folder).filePath(QStringLiteral("out"));
    QDir().mkpath(destination);
    GlobalSetting::DESTINATION_FOLDER_PATH = destination;
    set_videos(videos);
    const QStringList options = copy_engine_options_files(table, QDir(work_folder).filePath(QStringLiteral("options")));

    QTextStream out(stdout);
    // One untimed run of each, so both meet warm caches.
    run_engine(table, videos, destination);
    run_plain(videos, options, destination, work_folder);
    QList<double> engine, plain, engine_cpu, plain_cpu;
    for (int r = 0; r < rounds; ++r) {
        Timing a, b;
        // Even rounds run the engine first and odd rounds run the plain loop first, so neither
        // side always follows the other. With 3 rounds, the engine goes first twice.
        if (r % 2 == 0) {
            a = run_engine(table, videos, destination);
            b = run_plain(videos, options, destination, work_folder);
        } else {
            b = run_plain(videos, options, destination, work_folder);
            a = run_engine(table, videos, destination);
        }
        engine << a.wall;
        plain << b.wall;
        engine_cpu << a.cpu;
        plain_cpu << b.cpu;
        out << label << " round " << r + 1 << ": engine ms " << a.wall << ", plain ms " << b.wall << "\n";
        out.flush();
    }
    // Leaves an empty queue and no destination folder, so the next comparison starts clean.
    table->clear_queue();
    QDir(destination).removeRecursively();
    // Each list's median is taken on its own, so the engine and plain medians can come from
    // different rounds.
    return {median(engine), median(plain), median(engine_cpu), median(plain_cpu)};
}

void report(const QString &label, int videos, double video_mb, int rounds, const Result &result, double target)
{
    QTextStream out(stdout);
    // Ratio of the two medians. For example, 2300 ms against 2100 ms is 1.095: that meets the
    // small target of 1.15 but misses the large target of 1.03.
    const double ratio = result.engine / result.plain;
    out << label << ": " << videos << " videos of " << video_mb << " MB, rounds: " << rounds << "\n";
    // Per job is the median divided by the video count, e.g. 2300 ms over 40 clips is 57.5 ms.
    out << "  engine (start_muxing to finished_all_jobs_signal), median ms: " << result.engine
        << " (" << result.engine / videos << " per job)\n";
    out << "  plain QProcess loop (mkvmerge -J, mkvmerge @options), median ms: " << result.plain
        << " (" << result.plain / videos << " per job)\n";
    out << "  CPU of this process alone (not the tools), median ms: engine " << result.engine_cpu
        << ", plain loop " << result.plain_cpu << "\n";
    out << "  ratio engine / plain: " << ratio << " (target <= " << target << ": "
        << (ratio <= target ? "met" : "MISSED") << ")\n";
    out.flush();
}
} // namespace

int main(int argc, char **argv)
{
    // Must run before QApplication, which reads the platform when it is constructed.
    bench_default_to_offscreen();
    QApplication app(argc, argv);
    // Any word other than small, large or both runs neither comparison but still prints peak
    // memory. A missing or non-numeric second argument gives 0, which keeps each part's default
    // round count.
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("both");
    const int rounds_override = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    // Every file this bench writes goes under the returned working folder.
    const QString work = prepare_bench_state();

    // Something to do besides remuxing: one attachment, ticked.
    const QString attachment = QDir(work).filePath(QStringLiteral("notes.txt"));
    {
        QFile file(attachment);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(2048, 'x'));
    }
    using G = GlobalSetting;
    // The four attachment lists are set in step: one name, its absolute path, and its tick.
    G::ATTACHMENT_ENABLED = true;
    G::ATTACHMENT_FILES_LIST = QStringList{QStringLiteral("notes.txt")};
    G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST = QStringList{attachment};
    G::ATTACHMENT_FILES_CHECKING_LIST = QList<bool>{true};

    // Shows the table at a window size before timing starts, and processEvents lets the first
    // layout and paint finish outside any timed span.
    QWidget window;
    window.resize(1100, 635);
    auto *layout = new QVBoxLayout(&window);
    auto *table = new JobQueueTable;
    layout->addWidget(table);
    table->show_necessary_columns();
    window.show();
    QApplication::processEvents();

    QTextStream out(stdout);
    if (which == QLatin1String("small") || which == QLatin1String("both")) {
        const QString folder = QDir(work).filePath(QStringLiteral("small"));
        const QStringList clips = make_clips(folder + QStringLiteral("/videos"), QStringLiteral("Clip"), 40,
                                             {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=3",
                                              "-f", "lavfi", "-i", "sine=frequency=440:duration=3",
                                              "-c:v", "mpeg4", "-c:a", "aac", "-shortest"});
        // Defaults to 5 rounds for the small clips and 3 for the large videos.
        const int rounds = rounds_override > 0 ? rounds_override : 5;
        const Result result = compare(QStringLiteral("small"), table, clips, folder, rounds);
        // The small clips get the looser target: with 3-second clips, the work around each
        // mkvmerge call is a larger share of the time.
        report(QStringLiteral("small clips"), clips.size(), QFileInfo(clips.first()).size() / 1e6, rounds, result, 1.15);
        QDir(folder).removeRecursively();
    }
    if (which == QLatin1String("large") || which == QLatin1String("both")) {
        const QString folder = QDir(work).filePath(QStringLiteral("large"));
        // 16 seconds at a fixed 50 Mbit/s is about 16 × 50 / 8 = 100 MB of video per file.
        const QStringList videos = make_clips(folder + QStringLiteral("/videos"), QStringLiteral("Large"), 4,
                                              {"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=16",
                                               "-f", "lavfi", "-i", "sine=frequency=440:duration=16",
                                               "-c:v", "mpeg4", "-b:v", "50M", "-minrate", "50M", "-maxrate", "50M",
                                               "-bufsize", "50M", "-c:a", "aac", "-shortest"});
        const int rounds = rounds_override > 0 ? rounds_override : 3;
        const Result result = compare(QStringLiteral("large"), table, videos, folder, rounds);
        report(QStringLiteral("large videos"), videos.size(), QFileInfo(videos.first()).size() / 1e6, rounds, result, 1.03);
        // Each part deletes its folder, so only one set of videos is on disk at a time.
        QDir(folder).removeRecursively();
    }
    // The peak covers the whole process, including the shown table and every comparison run.
    out << "peak memory (VmHWM) kB: " << peak_rss_kb() << "\n";
    return 0;
}
