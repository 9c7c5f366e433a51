#include "Desktop/LauncherEntry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

LauncherEntry::~LauncherEntry()
{
    // A dock keeps the last state it was sent; leave no bar behind a closed window.
    if (sent_any && (last_visible || last_urgent))
        update(0.0, false, false);
}

void LauncherEntry::update(double progress, bool progress_visible, bool urgent)
{
    progress = qBound(0.0, progress, 1.0);
    // A dock starts with no bar and no urgency: nothing is sent until that changes.
    if (qFuzzyCompare(progress + 1.0, last_progress + 1.0) && progress_visible == last_visible &&
        urgent == last_urgent)
        return;
    // Asked only now, so that a start without a run never touches the bus.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(object_path, interface_name, QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), progress);
    properties.insert(QStringLiteral("progress-visible"), progress_visible);
    properties.insert(QStringLiteral("urgent"), urgent);
    signal << app_uri << properties;
    if (!bus.send(signal))
        return;
    sent_any = true;
    last_progress = progress;
    last_visible = progress_visible;
    last_urgent = urgent;
}
