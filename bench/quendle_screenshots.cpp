// Saves a picture of every tab of the real window: quendle_screenshots OUTPUT_FOLDER
// (run under xvfb-run with the screen size to look at, and TMPDIR pointing at a demo).
#include "Application.h"
#include "MainWindow.h"
#include "Tabs/TabsManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    int app_argc = 1;
    return quendle_main(app_argc, argv, [folder](MainWindow *window) {
        QTimer::singleShot(1500, window, [window, folder] {
            const QStringList names{"videos", "subtitles", "audios", "chapters", "attachments", "mux_setting"};
            for (int i = 0; i < names.size(); ++i) {
                window->tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                window->grab().save(QDir(folder).filePath(names.at(i) + ".png"));
                const QSize need = window->tabs->widget(i)->minimumSizeHint();
                std::printf("%s: needs at least %d x %d\n", qPrintable(names.at(i)), need.width(), need.height());
            }
            window->close();
        });
    });
}
