/*
 * Tells the desktop that a run ended, over the session D-Bus, in two asynchronous steps.
 * notify_run_ended asks the server for its capabilities, and that reply drives send, which offers
 * actions and markup only if the server supports them. The id from the Notify reply and the run's
 * folder are kept. action_invoked uses them to turn a later click into open_destination_requested
 * or activate_window_requested.
 */
#include "Desktop/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent) {}

QString DesktopNotifier::title_text(const RunSummary &summary)
{
    return run_ending_title(summary.ending);
}

QString DesktopNotifier::body_text(const RunSummary &summary, bool markup)
{
    // The folder is escaped only when the server reads markup, because a path holding & or < would
    // otherwise be read as markup.
    const QString folder = markup ? summary.folder.toHtmlEscaped() : summary.folder;
    QString body = run_counts_text(summary);
    if (!folder.isEmpty())
        body += QLatin1Char('\n') + folder;
    return body;
}

void DesktopNotifier::notify_run_ended(const RunSummary &summary)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The ActionInvoked connection is made once. If connect fails, listening stays false and the
    // next run tries again.
    if (!listening)
        listening = bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                                SLOT(action_invoked(uint, QString)));
    const QDBusMessage ask = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    // The summary is captured by value, so the lambda keeps its own copy until the capabilities
    // reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, summary] {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        if (reply.isError())
            return; // no notification server: nothing to tell
        send(summary, reply.value());
    });
}

void DesktopNotifier::send(const RunSummary &summary, const QStringList &capabilities)
{
    QStringList actions;
    if (capabilities.contains(QStringLiteral("actions"))) {
        actions << QStringLiteral("default") << QStringLiteral("Show Quendle");
        if (!summary.folder.isEmpty())
            actions << open_destination_action << QStringLiteral("Open Destination");
    }
    // A run that paused on error counts as failed even when no job failed, so the error category
    // is chosen.
    const bool failed = summary.ending == RunSummary::Ending::PausedOnError || summary.failed > 0;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("quendle"));
    hints.insert(QStringLiteral("category"), failed ? QStringLiteral("transfer.error") : QStringLiteral("transfer.complete"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    // These are the Notify arguments in order: app name, replaces_id 0 for a new notification,
    // icon, summary, body, actions, hints, and an expire timeout of -1 for the server's default.
    call << QStringLiteral("Quendle") << 0u << QStringLiteral("quendle") << title_text(summary)
         << body_text(summary, capabilities.contains(QStringLiteral("body-markup"))) << actions << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    const QString folder = summary.folder;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, folder] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError())
            return;
        // Only the latest notification is remembered, so action_invoked ignores clicks on any
        // earlier one.
        last_id = reply.value();
        last_folder = folder;
    });
}

void DesktopNotifier::action_invoked(uint id, const QString &action_key)
{
    // last_id is 0 until a Notify reply arrives, so rejecting id 0 keeps a click from matching
    // before then.
    if (id == 0 || id != last_id)
        return; // another application's notification
    if (action_key == open_destination_action)
        emit open_destination_requested(last_folder);
    else if (action_key == QLatin1String("default"))
        emit activate_window_requested();
}
