#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QList>
#include <QString>
#include <QTextStream>
#include <algorithm>

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// A memory figure of this process from /proc/self/status (kB), e.g. "VmRSS" or "VmHWM".
inline long status_kb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = field + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// Peak resident memory of this process (kB).
inline long peak_rss_kb()
{
    return status_kb("VmHWM");
}

// Resident memory of this process now (kB).
inline long current_rss_kb()
{
    return status_kb("VmRSS");
}

inline void run_or_fail(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAll().constData());
}

// One clip made by ffmpeg, copied under `count` names (.mp4, so the run is not MKV-only).
inline QStringList make_clips(const QString &folder, const QString &stem, int count, const QStringList &ffmpeg_args)
{
    QDir().mkpath(folder);
    const QString first = QDir(folder).filePath(stem + QStringLiteral(" 01.mp4"));
    run_or_fail(QStringLiteral("ffmpeg"), QStringList{"-y", "-v", "error"} + ffmpeg_args + QStringList{first});
    QStringList paths{first};
    for (int i = 2; i <= count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1 %2.mp4").arg(stem).arg(i, 2, 10, QLatin1Char('0')));
        if (!QFile::copy(first, path))
            qFatal("can't copy %s", qPrintable(path));
        paths << path;
    }
    return paths;
}
