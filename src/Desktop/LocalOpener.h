#pragma once
#include <QObject>
#include <QString>
#include <QUrl>

namespace LocalOpener {
// Opens a local file or folder with the desktop's handler (QDesktopServices, the seam
// tests answer); where there is none, shows it inside Quendle instead.
void open_local_path(const QString &path);

// Shows a file read-only, or a folder's path selectable, in a window of Quendle.
void show_inside(const QString &path);

// Routes file URLs through xdg-open run as our own child, so that its failure is
// seen and answered with show_inside. Qt starts it detached and cannot tell.
void install_xdg_open_handler();
} // namespace LocalOpener

// The handler install_xdg_open_handler registers; tests drive it directly.
class XdgOpenHandler : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    void open(const QUrl &url);
};
