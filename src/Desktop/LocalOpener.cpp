/*
 * Opens local paths with the desktop's handler and falls back to a viewer window inside the
 * application. On Unix systems other than macOS, file URLs go to XdgOpenHandler. It runs xdg-open
 * as a child process and shows the path inside the application when xdg-open is missing, fails to
 * start or exits abnormally or non-zero.
 */
#include "Desktop/LocalOpener.h"
#include "Widgets/LocalPathViewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

void LocalOpener::open_local_path(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        show_inside(path);
}

void LocalOpener::show_inside(const QString &path)
{
    // A modal dialog blocks every other window: the viewer then goes on top of it.
    QWidget *modal = QApplication::activeModalWidget();
    // The parent is the modal dialog if one is up, otherwise the active window, which may be null.
    auto *viewer = new LocalPathViewer(path, modal ? modal : QApplication::activeWindow());
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void LocalOpener::install_xdg_open_handler()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Being static, the handler is created once however often this is called, and qApp owns it.
    static XdgOpenHandler *handler = new XdgOpenHandler(qApp);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), handler, "open");
#endif
}

void XdgOpenHandler::open(const QUrl &url)
{
    const QString path = url.toLocalFile();
    const QString xdg_open = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdg_open.isEmpty()) {
        LocalOpener::show_inside(path);
        return;
    }
    auto *process = new QProcess(this);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Only FailedToStart is handled here. A crash also emits finished, whose handler answers it,
    // so the viewer is not shown twice.
    connect(process, &QProcess::errorOccurred, this, [process, path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        LocalOpener::show_inside(path);
    });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [process, path](int code, QProcess::ExitStatus status) {
                process->deleteLater();
                if (status != QProcess::NormalExit || code != 0)
                    LocalOpener::show_inside(path);
            });
    process->start(xdg_open, {path});
}
