#pragma once
#include <QObject>
#include <QString>

// The launcher icon's progress bar and urgency through the freedesktop launcher
// API (com.canonical.Unity.LauncherEntry), which KDE Plasma, Dash to Dock, Plank
// and other docks show. Without a session bus it does nothing.
class LauncherEntry : public QObject
{
    Q_OBJECT
public:
    inline static const QString app_uri = QStringLiteral("application://quendle.desktop");
    inline static const QString object_path = QStringLiteral("/com/quendle/launcher");
    inline static const QString interface_name = QStringLiteral("com.canonical.Unity.LauncherEntry");

    using QObject::QObject;
    ~LauncherEntry() override;

    // progress 0..1; sends the Update signal only when something changed.
    void update(double progress, bool progress_visible, bool urgent);

private:
    bool sent_any = false;
    double last_progress = 0.0;
    bool last_visible = false;
    bool last_urgent = false;
};
