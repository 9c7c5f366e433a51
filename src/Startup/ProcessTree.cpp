/*
 * Finds this process's descendants. On Linux it reads every /proc/<pid>/stat entry into a
 * parent-to-children map and walks that map breadth-first from getpid(). On other systems the list
 * is empty, so kill_all_children then signals nothing.
 */
#include "Startup/ProcessTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

QList<qint64> descendant_process_ids()
{
    QList<qint64> result;
#ifdef Q_OS_LINUX
    QMultiHash<qint64, qint64> children_of;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // the process ended meanwhile
        const QByteArray line = stat.readAll();
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const int close = line.lastIndexOf(')');
        if (close < 0)
            continue;
        // Skipping ") " leaves "state ppid ...", so field 1 is the parent: for "42 (a b) S 7 ..."
        // the parent is 7.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 2)
            continue;
        children_of.insert(fields.at(1).toLongLong(), pid);
    }
    QSet<qint64> seen;
    QList<qint64> pending{static_cast<qint64>(getpid())};
    while (!pending.isEmpty()) {
        const qint64 parent = pending.takeFirst();
        const QList<qint64> kids = children_of.values(parent);
        for (qint64 child : kids) {
            // The seen set keeps each pid once, even if the snapshot links it twice.
            if (seen.contains(child))
                continue;
            seen.insert(child);
            result.append(child);
            pending.append(child);
        }
    }
#endif
    return result;
}

void kill_all_children()
{
#ifdef Q_OS_UNIX
    // Processes started after the /proc scan are missed, and kill errors are ignored.
    for (qint64 pid : descendant_process_ids())
        ::kill(static_cast<pid_t>(pid), SIGTERM);
#endif
}
