#pragma once
#include <QObject>
#include <QSet>
#include <QStringList>

// Detects subtitle character sets on a worker thread, so listing a large folder never
// waits for them; each result is announced on the GUI thread once it is known.
class CharsetWatcher : public QObject
{
    Q_OBJECT
public:
    static CharsetWatcher &instance();

    // Asks for the files whose detection is not known yet; each is read once.
    void request(const QStringList &paths);

signals:
    void detected_signal(const QString &path);

private:
    CharsetWatcher() = default;
    QSet<QString> in_flight;
};
