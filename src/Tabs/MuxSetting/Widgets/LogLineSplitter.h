#pragma once
#include <QByteArray>
#include <QStringList>

// Cuts appended log text into lines ending at "\r\n", "\n" or "\r": mkvmerge
// separates its progress reports with a bare carriage return.
class LogLineSplitter
{
public:
    // Complete lines found in the new bytes; a trailing "\r" waits for what follows.
    QStringList feed(const QByteArray &bytes);
    // Whatever is left once no more text will come.
    QStringList flush();

    static constexpr int longest_kept_line = 64 * 1024;

private:
    QByteArray pending;
};
