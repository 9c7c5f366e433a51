// Saves a picture of every tab of the real window: quendle_screenshots OUTPUT_FOLDER [--run]
// (run under xvfb-run with the screen size to look at, and TMPDIR pointing at a demo).
// With --run it then queues and runs the batch into the default destination and, once
// the run has ended, saves the Mux Setting tab and the whole screen (ImageMagick import).
#include "Application.h"
#include "MainWindow.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/AudioTab/AudioTabManager.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultComboBox.h"
#include "Tabs/MuxSetting/Widgets/TracksCheckableComboBox.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const bool run = argc > 2 && QByteArray(argv[2]) == "--run";
    int app_argc = 1;
    return quendle_main(app_argc, argv, [folder, run](MainWindow *window) {
        QTimer::singleShot(1500, window, [window, folder, run] {
            const QStringList names{"videos", "subtitles", "audios", "chapters", "attachments", "mux_setting"};
            for (int i = 0; i < names.size(); ++i) {
                window->tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                window->grab().save(QDir(folder).filePath(names.at(i) + ".png"));
                const QSize need = window->tabs->widget(i)->minimumSizeHint();
                std::printf("%s: needs at least %d x %d\n", qPrintable(names.at(i)), need.width(), need.height());
            }
            // The long drop-downs, open.
            MuxSettingTab *tab = window->tabs->mux_setting_tab;
            const QList<QPair<QString, QPair<int, QComboBox *>>> lists{
                {"list_subtitle_language", {1, window->tabs->subtitle_tab->current_tab->language_comboBox}},
                {"list_audio_language", {2, window->tabs->audio_tab->current_tab->language_comboBox}},
                {"list_keep_audio_tracks", {5, tab->only_keep_those_audios_multi_choose_comboBox}},
                {"list_default_subtitle_track", {5, tab->make_this_subtitle_default_comboBox}}};
            for (const auto &list : lists) {
                window->tabs->setCurrentIndex(list.second.first);
                QComboBox *combo = list.second.second;
                const bool enabled = combo->isEnabled();
                combo->setEnabled(true);
                combo->showPopup();
                QCoreApplication::processEvents();
                combo->view()->window()->grab().save(QDir(folder).filePath(list.first + ".png"));
                combo->hidePopup();
                combo->setEnabled(enabled);
            }
            if (!run) {
                window->close();
                return;
            }
            MuxSettingTab *mux = window->tabs->mux_setting_tab;
            QObject::connect(window->tabs, &TabsManager::run_ended_signal, window, [window, folder] {
                QTimer::singleShot(1000, window, [window, folder] {
                    window->grab().save(QDir(folder).filePath("mux_setting_finished.png"));
                    QProcess::execute("import", {"-window", "root", QDir(folder).filePath("screen_finished.png")});
                    window->close();
                });
            });
            mux->control_queue_button->click(); // Add To Queue
            mux->control_queue_button->click(); // Start Multiplexing
        });
    });
}
