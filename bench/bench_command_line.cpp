// `quendle run` as a whole process, with 1 and with 2 jobs at once, against a plain loop
// of the same commands: for each video, mkvmerge -J and mkvmerge @options with the very
// options files the run uses (taken from its dry run). 40 small clips, then 4 videos of
// about 100 MB. Rounds rotate which side goes first; each figure is the median of the
// per-round ratios. Then the memory of a run with 2 jobs, and the start-up of
// `quendle run --dry-run` on a one-video batch beside `mkvmerge --version`.
// The same commands two at a time, in two lanes, show what two cores give the tools
// themselves here.
// Usage: bench_command_line [rounds, default 7] [rounds for the large videos, default half]
#include "BenchCommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <unistd.h>
#include <memory>

namespace {
QString quendle_path()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quendle"));
}

QProcessEnvironment no_display(const QString &tmpdir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("TMPDIR"), tmpdir);
    return env;
}

// Resident memory (kB) of a process and all its descendants, from /proc.
long tree_rss_kb(qint64 root)
{
    QMap<qint64, qint64> parent_of;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parent_of[pid] = fields.at(1).toLongLong();
    }
    long total = 0;
    for (auto it = parent_of.begin(); it != parent_of.end(); ++it) {
        qint64 up = it.key();
        while (up > 1 && up != root)
            up = parent_of.value(up, 0);
        if (up != root)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(it.key()));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                total += line.mid(6).trimmed().split(' ').first().toLong();
    }
    return total;
}

struct Memory {
    long own_peak_kb = 0;  // the quendle process's own peak (VmHWM, last sample)
    long tree_peak_kb = 0; // quendle and its tools together, highest sample
};

// Runs a program to its end; returns the wall time in ms and its standard output.
// With `memory`, samples the memory of the process and its tools every 20 ms.
double timed(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
             QByteArray *output = nullptr, Memory *memory = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (memory) {
        process.waitForStarted(-1);
        const qint64 pid = process.processId();
        while (process.state() != QProcess::NotRunning) {
            process.waitForFinished(20);
            QFile status(QStringLiteral("/proc/%1/status").arg(pid));
            if (status.open(QIODevice::ReadOnly))
                for (const QByteArray &line : status.readAll().split('\n'))
                    if (line.startsWith("VmHWM:"))
                        memory->own_peak_kb = std::max(memory->own_peak_kb, line.mid(6).trimmed().split(' ').first().toLong());
            memory->tree_peak_kb = std::max(memory->tree_peak_kb, tree_rss_kb(pid));
        }
    }
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(600000);
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s %s failed", qPrintable(program), qPrintable(arguments.join(' ')));
    const double ms = clock.nsecsElapsed() / 1e6;
    if (output)
        *output = process.readAllStandardOutput();
    return ms;
}

void write_batch(const QString &path, const QString &videos, const QString &destination)
{
    const QJsonObject batch{{"quendle_batch", 1},
                            {"videos", QJsonObject{{"folder", videos}, {"extensions", QJsonArray{"MP4"}},
                                                   {"default_duration_fps", "25p"}}},
                            {"mux", QJsonObject{{"destination", destination}}}};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("can't write %s", qPrintable(path));
    file.write(QJsonDocument(batch).toJson());
}

// The options files a dry run prints, written out one per job, in order.
QStringList options_files_of(const QByteArray &dry_run, const QString &folder)
{
    QDir().mkpath(folder);
    QStringList files;
    const QStringList parts = QString::fromUtf8(dry_run).split(
        QRegularExpression(QStringLiteral("^== "), QRegularExpression::MultilineOption), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString path = QDir(folder).filePath(QStringLiteral("options-%1.json").arg(files.size()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("can't write %s", qPrintable(path));
        file.write(part.mid(part.indexOf('\n') + 1).chopped(1).toUtf8());
        files << path;
    }
    return files;
}

// Empties the destination and lets the disk take the last run's writes, so that
// they do not spill into the next side's time.
void empty_folder(const QString &folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ::sync();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    const int large_rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : std::max(3, rounds / 2);
    QTemporaryDir work;
    const QString top = work.path();
    const QString tmp = top + QStringLiteral("/tmp");
    QDir().mkpath(tmp);
    const QProcessEnvironment env = no_display(tmp);
    QTextStream out(stdout);

    const QStringList clips = make_clips(top + QStringLiteral("/videos"), QStringLiteral("Clip"), 40,
                                         {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=3", "-f", "lavfi",
                                          "-i", "sine=frequency=440:duration=3", "-c:v", "mpeg4", "-c:a", "aac",
                                          "-shortest"});
    // About 100 MB each: a minute of 720p at a fixed 14 Mbit/s.
    const QStringList large = make_clips(top + QStringLiteral("/large"), QStringLiteral("Film"), 4,
                                         {"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=60", "-f",
                                          "lavfi", "-i", "sine=frequency=440:duration=60", "-c:v", "mpeg4", "-b:v",
                                          "14M", "-minrate", "14M", "-maxrate", "14M", "-bufsize", "4M", "-c:a", "aac",
                                          "-shortest"});
    out << "large videos: " << QFileInfo(large.first()).size() / 1e6 << " MB each\n";
    const QString destination = top + QStringLiteral("/out");
    const QString batch = top + QStringLiteral("/batch.json");

    // Quendle with 1 and with 2 jobs at once against the plain loop, side by side, in
    // rotating order; each figure is the median of the per-round ratios.
    auto compare = [&](const QString &label, const QString &folder, const QStringList &videos, int rounds) {
        write_batch(batch, folder, destination);
        QByteArray dry;
        timed(quendle_path(), {"run", "--dry-run", batch}, env, &dry);
        const QStringList options = options_files_of(dry, top + QStringLiteral("/options-") + label);
        if (options.size() != videos.size())
            qFatal("the dry run printed %d options files for %d videos", int(options.size()), int(videos.size()));
        auto run_quendle = [&](int jobs) {
            empty_folder(destination);
            return timed(quendle_path(), {"run", "--jobs", QString::number(jobs), batch}, env);
        };
        auto run_plain = [&] {
            empty_folder(destination);
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < videos.size(); ++i) {
                QProcess identify;
                identify.setStandardOutputFile(top + QStringLiteral("/plain-info.json"), QIODevice::Truncate);
                identify.start(QStringLiteral("mkvmerge"), {QStringLiteral("-J"), videos.at(i)});
                identify.waitForFinished(-1);
                QProcess mux;
                mux.setStandardOutputFile(top + QStringLiteral("/plain-log.txt"), QIODevice::Append);
                mux.start(QStringLiteral("mkvmerge"), {QStringLiteral("@") + options.at(i)});
                mux.waitForFinished(-1);
                if (mux.exitStatus() != QProcess::NormalExit || mux.exitCode() == 2)
                    qFatal("plain mkvmerge failed");
            }
            return clock.nsecsElapsed() / 1e6;
        };
        // The same commands in two lanes at once, each lane taking the next video:
        // what two cores give these tools on this machine, with nothing of Quendle's.
        auto run_plain_two_at_a_time = [&] {
            empty_folder(destination);
            QElapsedTimer clock;
            clock.start();
            std::atomic<int> next{0};
            auto lane = [&](int number) {
                for (int i = next++; i < videos.size(); i = next++) {
                    QProcess identify;
                    identify.setStandardOutputFile(top + QStringLiteral("/plain-info-%1.json").arg(number),
                                                   QIODevice::Truncate);
                    identify.start(QStringLiteral("mkvmerge"), {QStringLiteral("-J"), videos.at(i)});
                    identify.waitForFinished(-1);
                    QProcess mux;
                    mux.setStandardOutputFile(top + QStringLiteral("/plain-log-%1.txt").arg(number), QIODevice::Append);
                    mux.start(QStringLiteral("mkvmerge"), {QStringLiteral("@") + options.at(i)});
                    mux.waitForFinished(-1);
                    if (mux.exitStatus() != QProcess::NormalExit || mux.exitCode() == 2)
                        qFatal("plain mkvmerge failed");
                }
            };
            std::unique_ptr<QThread> second(QThread::create(lane, 2));
            second->start();
            lane(1);
            second->wait();
            return clock.nsecsElapsed() / 1e6;
        };
        run_quendle(1); // warm caches for every side
        run_quendle(2);
        run_plain();
        run_plain_two_at_a_time();
        QList<double> one_ratios, two_ratios, pair_ratios, one_times, two_times, plain_times, pair_times;
        for (int r = 0; r < rounds; ++r) {
            double one = 0, two = 0, plain = 0, pair = 0;
            switch (r % 4) {
            case 0: one = run_quendle(1); two = run_quendle(2); plain = run_plain(); pair = run_plain_two_at_a_time(); break;
            case 1: plain = run_plain(); pair = run_plain_two_at_a_time(); one = run_quendle(1); two = run_quendle(2); break;
            case 2: two = run_quendle(2); pair = run_plain_two_at_a_time(); plain = run_plain(); one = run_quendle(1); break;
            default: pair = run_plain_two_at_a_time(); one = run_quendle(1); plain = run_plain(); two = run_quendle(2); break;
            }
            one_ratios << one / plain;
            two_ratios << two / plain;
            pair_ratios << pair / plain;
            one_times << one;
            two_times << two;
            plain_times << plain;
            pair_times << pair;
            out << label << " round " << r + 1 << ": plain loop " << plain << " ms, 1 job " << one << " ms (ratio "
                << one / plain << "), 2 jobs " << two << " ms (ratio " << two / plain << "), plain two at a time "
                << pair << " ms (ratio " << pair / plain << ")\n";
            out.flush();
        }
        std::sort(one_ratios.begin(), one_ratios.end());
        std::sort(two_ratios.begin(), two_ratios.end());
        std::sort(pair_ratios.begin(), pair_ratios.end());
        out << label << ", " << rounds << " rounds: median plain loop " << median(plain_times) << " ms, 1 job "
            << median(one_times) << " ms, 2 jobs " << median(two_times) << " ms, plain two at a time "
            << median(pair_times) << " ms\n";
        out << "  median ratio 1 job / plain loop: " << median(one_ratios) << " (spread " << one_ratios.first()
            << " to " << one_ratios.last() << ")\n";
        out << "  median ratio 2 jobs / plain loop: " << median(two_ratios) << " (spread " << two_ratios.first()
            << " to " << two_ratios.last() << ")\n";
        out << "  median ratio plain two at a time / plain loop: " << median(pair_ratios) << " (spread "
            << pair_ratios.first() << " to " << pair_ratios.last() << ")\n";
        out.flush();
    };
    compare(QStringLiteral("40 small clips"), top + QStringLiteral("/videos"), clips, rounds);
    compare(QStringLiteral("4 large videos"), top + QStringLiteral("/large"), large, large_rounds);

    // Memory of a run with 2 jobs at once on the large videos.
    write_batch(batch, top + QStringLiteral("/large"), destination);
    for (int jobs : {1, 2}) {
        empty_folder(destination);
        Memory memory;
        timed(quendle_path(), {"run", "--jobs", QString::number(jobs), batch}, env, nullptr, &memory);
        out << "memory, 4 large videos, " << jobs << (jobs == 1 ? " job" : " jobs") << " at once: quendle's own peak "
            << memory.own_peak_kb << " kB; quendle and its tools together, highest sample " << memory.tree_peak_kb
            << " kB\n";
    }
    const QString first_clip = clips.first();

    // Start-up: a one-video dry run against the tool's own quickest answer.
    const QString one = top + QStringLiteral("/one");
    QDir().mkpath(one);
    QFile::copy(first_clip, one + QStringLiteral("/Clip 01.mp4"));
    write_batch(batch, one, destination);
    QList<double> dry_times, version_times, start_ratios;
    for (int r = 0; r < 15; ++r) {
        double a = 0, b = 0;
        if (r % 2 == 0) {
            a = timed(quendle_path(), {"run", "--dry-run", batch}, env);
            b = timed(QStringLiteral("mkvmerge"), {"--version"}, env);
        } else {
            b = timed(QStringLiteral("mkvmerge"), {"--version"}, env);
            a = timed(quendle_path(), {"run", "--dry-run", batch}, env);
        }
        dry_times << a;
        version_times << b;
        start_ratios << a / b;
    }
    std::sort(start_ratios.begin(), start_ratios.end());
    out << "start-up, 15 rounds: median `quendle run --dry-run` (one video) " << median(dry_times)
        << " ms, `mkvmerge --version` " << median(version_times) << " ms, median ratio " << median(start_ratios)
        << " (spread " << start_ratios.first() << " to " << start_ratios.last() << ")\n";
    return 0;
}
