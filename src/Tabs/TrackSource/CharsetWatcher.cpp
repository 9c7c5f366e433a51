#include "Tabs/TrackSource/CharsetWatcher.h"
#include "Engine/SubtitleCharset.h"

#include <QMetaObject>
#include <QThreadPool>

CharsetWatcher &CharsetWatcher::instance()
{
    // Never deleted: a detection still running at exit may post to it; the application
    // waits for the global pool when it ends.
    static CharsetWatcher *watcher = new CharsetWatcher;
    return *watcher;
}

void CharsetWatcher::request(const QStringList &paths)
{
    QStringList wanted;
    for (const QString &path : paths) {
        CharsetDetection known;
        if (in_flight.contains(path) || cached_subtitle_charset(path, known))
            continue;
        in_flight.insert(path);
        wanted << path;
    }
    if (wanted.isEmpty())
        return;
    QThreadPool::globalInstance()->start(QRunnable::create([this, wanted] {
        for (const QString &path : wanted) {
            detect_subtitle_charset(path);
            QMetaObject::invokeMethod(
                this,
                [this, path] {
                    in_flight.remove(path);
                    emit detected_signal(path);
                },
                Qt::QueuedConnection);
        }
    }));
}
