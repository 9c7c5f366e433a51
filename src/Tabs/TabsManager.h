/*
 * Declares the main tab widget, its six tab pointers, the corner buttons, the name-to-index map
 * and the task bar signals forwarded from the mux tab.
 */
#pragma once
#include <QMap>
#include <QTabWidget>

#include "Tabs/MuxSetting/Widgets/RunSummary.h"

class VideoSelectionSetting;
class SubtitleTabManager;
class AudioTabManager;
class ChapterSelectionSetting;
class AttachmentSelectionSetting;
class MuxSettingTab;
class SettingButton;
class BatchButtons;

class TabsManager : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabsManager(QWidget *parent = nullptr);

    void set_default_directories();
    // tab_index is a tab-bar position and is not checked here; color_string is any name QColor
    // parses, such as a hex string.
    void set_tab_color(int tab_index, const QString &color_string);
    // Makes a tab current as a click on its label does; a tab already current is told again.
    void visit_tab(int index);

    VideoSelectionSetting *video_tab;
    SubtitleTabManager *subtitle_tab;
    AudioTabManager *audio_tab;
    ChapterSelectionSetting *chapter_tab;
    AttachmentSelectionSetting *attachment_tab;
    MuxSettingTab *mux_setting_tab;
    SettingButton *setting_button;
    BatchButtons *batch_buttons;
    // Keys are singular names mapped to the addTab positions; a key that is not listed reads as 0
    // through the const operator[], which would recolour the Videos tab.
    const QMap<QString, int> tabs_ids{{"Video", 0}, {"Subtitle", 1}, {"Audio", 2},
                                      {"Chapter", 3}, {"Attachment", 4}, {"Mux Setting", 5}};

signals:
    void task_bar_start_muxing_signal();
    void update_task_bar_progress_signal(int progress);
    void update_task_bar_paused_signal();
    void update_task_bar_clear_signal();
    void run_ended_signal(const RunSummary &summary);

private:
    void connect_signals();
    void current_tab_changed(int index);
    void change_attachment_activated_state(bool new_state);
    void change_subtitle_activated_state(bool new_state);
    void change_audio_activated_state(bool new_state);
    void change_chapter_activated_state(bool new_state);
};
