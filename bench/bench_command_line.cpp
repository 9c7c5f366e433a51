// `quendle run` as a whole process against a plain loop of the same commands: for each
// of 40 small clips, mkvmerge -J and mkvmerge @options with the very options files the
// run uses (taken from its dry run). Rounds alternate which side goes first; the figure
// is the median of the per-round ratios. Then the start-up of `quendle run --dry-run`
// on a one-video batch beside `mkvmerge --version`, both as whole processes.
// Usage: bench_command_line [rounds, default 7]
#include "BenchCommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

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

// Runs a program to its end; returns the wall time in ms and its standard output.
double timed(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
             QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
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

void empty_folder(const QString &folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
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
    const QString destination = top + QStringLiteral("/out");
    const QString batch = top + QStringLiteral("/batch.json");
    write_batch(batch, top + QStringLiteral("/videos"), destination);
    QByteArray dry;
    timed(quendle_path(), {"run", "--dry-run", batch}, env, &dry);
    const QStringList options = options_files_of(dry, top + QStringLiteral("/options"));
    if (options.size() != clips.size())
        qFatal("the dry run printed %d options files for %d clips", int(options.size()), int(clips.size()));

    auto run_quendle = [&] {
        empty_folder(destination);
        return timed(quendle_path(), {"run", batch}, env);
    };
    auto run_plain = [&] {
        empty_folder(destination);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < clips.size(); ++i) {
            QProcess identify;
            identify.setStandardOutputFile(top + QStringLiteral("/plain-info.json"), QIODevice::Truncate);
            identify.start(QStringLiteral("mkvmerge"), {QStringLiteral("-J"), clips.at(i)});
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
    run_quendle(); // warm caches for both sides
    run_plain();
    QList<double> ratios, quendle_times, plain_times;
    for (int r = 0; r < rounds; ++r) {
        double a = 0, b = 0;
        if (r % 2 == 0) {
            a = run_quendle();
            b = run_plain();
        } else {
            b = run_plain();
            a = run_quendle();
        }
        ratios << a / b;
        quendle_times << a;
        plain_times << b;
        out << "round " << r + 1 << ": quendle run " << a << " ms, plain loop " << b << " ms, ratio " << a / b << "\n";
        out.flush();
    }
    std::sort(ratios.begin(), ratios.end());
    out << "40 small clips, " << rounds << " rounds: median quendle run " << median(quendle_times)
        << " ms, plain loop " << median(plain_times) << " ms\n";
    out << "  median per-round ratio quendle run / plain loop: " << median(ratios) << " (spread " << ratios.first()
        << " to " << ratios.last() << "; target <= 1.05: " << (median(ratios) <= 1.05 ? "met" : "MISSED") << ")\n";

    // Start-up: a one-video dry run against the tool's own quickest answer.
    write_batch(batch, QFileInfo(clips.first()).absolutePath(), destination);
    const QString one = top + QStringLiteral("/one");
    QDir().mkpath(one);
    QFile::copy(clips.first(), one + QStringLiteral("/Clip 01.mp4"));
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
