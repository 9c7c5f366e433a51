#include "Tabs/MuxSetting/Widgets/LogLineSplitter.h"

QStringList LogLineSplitter::feed(const QByteArray &bytes)
{
    pending += bytes;
    QStringList lines;
    int start = 0;
    for (int i = 0; i < pending.size(); ++i) {
        const char c = pending.at(i);
        if (c != '\n' && c != '\r')
            continue;
        if (c == '\r' && i + 1 == pending.size())
            break; // may be the first half of "\r\n"
        lines.append(QString::fromUtf8(pending.mid(start, i - start)));
        if (c == '\r' && pending.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    pending.remove(0, start);
    // A line is judged by its start: keep that and let the rest of an endless line go.
    if (pending.size() > longest_kept_line) {
        const bool waits_for_newline = pending.endsWith('\r');
        pending.truncate(longest_kept_line);
        if (waits_for_newline)
            pending += '\r';
    }
    return lines;
}

QStringList LogLineSplitter::flush()
{
    QStringList lines = feed(QByteArray());
    if (pending.endsWith('\r'))
        pending.chop(1);
    if (!pending.isEmpty())
        lines.append(QString::fromUtf8(pending));
    pending.clear();
    return lines;
}
