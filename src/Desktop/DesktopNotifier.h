#pragma once
#include "Tabs/MuxSetting/Widgets/RunSummary.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Tells the user through the desktop's notifications (org.freedesktop.Notifications)
// that a run has stopped. Every call is asynchronous: a slow or missing server never
// holds up the window, and without a session bus nothing happens.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    inline static const QString service = QStringLiteral("org.freedesktop.Notifications");
    inline static const QString path = QStringLiteral("/org/freedesktop/Notifications");
    inline static const QString open_destination_action = QStringLiteral("open-destination");

    explicit DesktopNotifier(QObject *parent = nullptr);

    void notify_run_ended(const RunSummary &summary);

    // The Notify call's summary and body; markup escaped where the server reads it.
    static QString title_text(const RunSummary &summary);
    static QString body_text(const RunSummary &summary, bool markup);

signals:
    void open_destination_requested(const QString &folder);
    void activate_window_requested();

private slots:
    void action_invoked(uint id, const QString &action_key);

private:
    void send(const RunSummary &summary, const QStringList &capabilities);
    bool listening = false;
    uint last_id = 0;
    QString last_folder;
};
