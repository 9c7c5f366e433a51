/*
 * Builds the main tab widget from six tabs in a fixed order, puts the Options button and the batch
 * buttons in its corners, and greys the labels of optional tabs until they report being active.
 * Tab indices 0 to 5 are shared by addTab, tabs_ids and the switch in current_tab_changed, so all
 * three must change together. Progress and run signals of the mux tab pass straight through to
 * this widget's own signals.
 */
#include "Tabs/TabsManager.h"
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Tabs/AudioTab/AudioTabManager.h"
#include "Tabs/BatchButtons.h"
#include "Tabs/ChapterTab/ChapterSelectionSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/SettingTab/SettingButton.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/TabCornerStyle.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"

#include <QTabBar>

namespace {
// Label colours for tabs whose sources are off and on; each string is parsed by QColor in
// set_tab_color.
const QString inactive_colour = QStringLiteral("#BABABA");
const QString active_colour = QStringLiteral("#000000");
} // namespace

TabsManager::TabsManager(QWidget *parent) : QTabWidget(parent)
{
    video_tab = new VideoSelectionSetting;
    subtitle_tab = new SubtitleTabManager;
    audio_tab = new AudioTabManager;
    chapter_tab = new ChapterSelectionSetting;
    attachment_tab = new AttachmentSelectionSetting;
    mux_setting_tab = new MuxSettingTab;
    addTab(video_tab, QStringLiteral("Videos"));
    addTab(subtitle_tab, QStringLiteral("Subtitles"));
    addTab(audio_tab, QStringLiteral("Audios"));
    addTab(chapter_tab, QStringLiteral("Chapters"));
    addTab(attachment_tab, QStringLiteral("Attachments"));
    addTab(mux_setting_tab, QStringLiteral("Mux Setting"));
    // Audio, attachment and chapter labels start grey; video, subtitle and mux keep the style's
    // default colour until an activation signal arrives.
    set_tab_color(tabs_ids["Audio"], inactive_colour);
    set_tab_color(tabs_ids["Attachment"], inactive_colour);
    set_tab_color(tabs_ids["Chapter"], inactive_colour);
    setting_button = new SettingButton;
    // setCornerWidget reparents the button to this tab widget.
    setCornerWidget(setting_button, Qt::TopRightCorner);
    // Opening and saving where file commands usually are; Options keeps its corner.
    batch_buttons = new BatchButtons(this);
    setCornerWidget(batch_buttons, Qt::TopLeftCorner);
    // setStyle does not take ownership, so parenting the style here ties its lifetime to this
    // widget; it styles this tab widget alone.
    auto *corner_style = new TabCornerStyle;
    corner_style->setParent(this);
    setStyle(corner_style);
    connect_signals();
}

void TabsManager::connect_signals()
{
    connect(attachment_tab, &AttachmentSelectionSetting::activation_signal, this,
            &TabsManager::change_attachment_activated_state);
    connect(subtitle_tab, &SubtitleTabManager::activation_signal, this, &TabsManager::change_subtitle_activated_state);
    connect(audio_tab, &AudioTabManager::activation_signal, this, &TabsManager::change_audio_activated_state);
    connect(chapter_tab, &ChapterSelectionSetting::activation_signal, this,
            &TabsManager::change_chapter_activated_state);
    // Signal-to-signal connections: each mux tab signal is re-emitted by this widget with the same
    // arguments.
    connect(mux_setting_tab, &MuxSettingTab::start_muxing_signal, this, &TabsManager::task_bar_start_muxing_signal);
    connect(mux_setting_tab, &MuxSettingTab::update_task_bar_progress_signal, this,
            &TabsManager::update_task_bar_progress_signal);
    connect(mux_setting_tab, &MuxSettingTab::update_task_bar_paused_signal, this,
            &TabsManager::update_task_bar_paused_signal);
    connect(mux_setting_tab, &MuxSettingTab::update_task_bar_clear_signal, this,
            &TabsManager::update_task_bar_clear_signal);
    connect(mux_setting_tab, &MuxSettingTab::run_ended_signal, this, &TabsManager::run_ended_signal);
    // Every change of current tab, whether by a click or by setCurrentIndex, goes through
    // current_tab_changed.
    connect(this, &QTabWidget::currentChanged, this, &TabsManager::current_tab_changed);
    connect(mux_setting_tab, &MuxSettingTab::queue_state_changed_signal, batch_buttons, &BatchButtons::update_enabled);
}

void TabsManager::visit_tab(int index)
{
    // setCurrentIndex emits currentChanged only when the index changes, so for the tab already
    // shown the handler is called directly.
    if (currentIndex() == index)
        current_tab_changed(index);
    else
        setCurrentIndex(index);
}

void TabsManager::set_tab_color(int tab_index, const QString &color_string)
{
    tabBar()->setTabTextColor(tab_index, QColor(color_string));
}

void TabsManager::change_attachment_activated_state(bool new_state)
{
    // true paints the label with the active colour and false with the inactive one; the index
    // comes from tabs_ids, so the colour follows the tab's fixed position.
    set_tab_color(tabs_ids["Attachment"], new_state ? active_colour : inactive_colour);
}

void TabsManager::change_subtitle_activated_state(bool new_state)
{
    set_tab_color(tabs_ids["Subtitle"], new_state ? active_colour : inactive_colour);
}

void TabsManager::change_audio_activated_state(bool new_state)
{
    set_tab_color(tabs_ids["Audio"], new_state ? active_colour : inactive_colour);
}

void TabsManager::change_chapter_activated_state(bool new_state)
{
    set_tab_color(tabs_ids["Chapter"], new_state ? active_colour : inactive_colour);
}

void TabsManager::current_tab_changed(int index)
{
    // Tells the newly current tab it was chosen by emitting that tab's own tab_clicked_signal; -1,
    // given when no tab is current, and any other index do nothing.
    switch (index) {
    case 0: emit video_tab->tab_clicked_signal(); break;
    case 1: emit subtitle_tab->tab_clicked_signal(); break;
    case 2: emit audio_tab->tab_clicked_signal(); break;
    case 3: emit chapter_tab->tab_clicked_signal(); break;
    case 4: emit attachment_tab->tab_clicked_signal(); break;
    case 5: emit mux_setting_tab->tab_clicked_signal(); break;
    default: break;
    }
}

void TabsManager::set_default_directories()
{
    // Each of the six tabs resets its own default directory, in tab order.
    video_tab->set_default_directory();
    subtitle_tab->set_default_directory();
    audio_tab->set_default_directory();
    chapter_tab->set_default_directory();
    attachment_tab->set_default_directory();
    mux_setting_tab->set_default_directory();
}
