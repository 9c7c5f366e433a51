#pragma once
#include <QFile>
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
