#pragma once
#include "Startup/OrderedMap.h"
#include "Widgets/CheckableExtensionsComboBox.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class SourceLineEdit;
class SourceButton;
class ClearFilesButton;
class MoveFileButton;
class MatchLayout;
class MatchToolsLayout;
class TrackLanguageComboBox;
class TrackNameLineEdit;
class TrackDelayDoubleSpinBox;
class TrackFlagCheckBox;
class TrackMuxAtTop;
class TrackMoreFlagCheckBox;
class TrackCharacterSetComboBox;

// Everything that tells the subtitle, audio and chapter sources apart: their
// words, texts, defaults and the global fields they write. The widgets and tabs
// of the three families are written once and take one of these.
struct TrackSourceKind {
    QString word;  // "Subtitle", "Audio", "Chapter"
    QString lower; // "subtitle", ...
    QString tab_name; // drop-down entries "Subtitle #1"
    QString groups_tool_tip;
    QString chooser_caption;
    QString placeholder;
    QString table_header;
    QString clear_title, clear_message;
    QString reload_title, reload_message;
    QString move_title, move_message, move_extra;
    QStringList move_tool_tips; // up, top, to, bottom, down; "" for none
    QString mux_at_top_tool_tip;
    ExtensionsKind extensions;
    std::function<QString()> default_directory;
    std::function<QString()> default_language;
    QStringList languages;

    // The source's two parallel lists for one tab (the chapter kind ignores the index),
    // for writing; reading a missing tab through them would bring its key back.
    std::function<QStringList &(int)> files;
    std::function<QStringList &(int)> paths;
    // The same lists, only read: a missing tab reads as empty and stays missing.
    QStringList files_of(int tab) const { return files_map ? files_map->value(tab) : files(tab); }
    QStringList paths_of(int tab) const { return paths_map ? paths_map->value(tab) : paths(tab); }

    // The per-tab fields of subtitles and audios (null for chapters).
    TabMap<QStringList> *files_map = nullptr;
    TabMap<QStringList> *paths_map = nullptr;
    TabMap<bool> *tab_enabled = nullptr;
    TabMap<QString> *track_name = nullptr;
    TabMap<double> *delay = nullptr;
    TabMap<bool> *set_default = nullptr;
    TabMap<bool> *set_forced = nullptr;
    TabMap<bool> *set_at_top = nullptr;
    TabMap<QString> *language = nullptr;
    // Subtitles only: the source's character set choice, and its column in the matching table.
    TabMap<QString> *character_set = nullptr;
    bool *enabled = nullptr;
    TabMap<bool> *set_original = nullptr;
    TabMap<bool> *set_commentary = nullptr;
    TabMap<bool> *set_hearing_impaired = nullptr;
    // The chapters' one delay, for all their files (null for subtitles and audios).
    double *single_delay = nullptr;
    bool *default_disabled = nullptr;
    bool *forced_disabled = nullptr;

    // The family's named classes, made by the shared code.
    std::function<SourceLineEdit *()> make_source_line_edit;
    std::function<SourceButton *()> make_source_button;
    std::function<ClearFilesButton *()> make_clear_button;
    std::function<CheckableExtensionsComboBox *()> make_extensions;
    std::function<MoveFileButton *(int move)> make_move_button;
    std::function<MatchLayout *(QWidget *source_tab, int tab_index)> make_match_layout;
    std::function<MatchToolsLayout *(QWidget *source_tab, int tab_index)> make_tools_layout;
    std::function<TrackLanguageComboBox *(int tab_index)> make_language;
    std::function<TrackNameLineEdit *(int tab_index)> make_track_name;
    std::function<TrackDelayDoubleSpinBox *(int tab_index)> make_delay;
    std::function<TrackFlagCheckBox *(int tab_index)> make_set_default, make_set_forced;
    std::function<TrackMuxAtTop *(int tab_index)> make_mux_at_top;
    std::function<TrackMoreFlagCheckBox *(int tab_index, int flag)> make_more_flag;
    std::function<TrackCharacterSetComboBox *(int tab_index)> make_character_set;

    static const TrackSourceKind &subtitle();
    static const TrackSourceKind &audio();
    static const TrackSourceKind &chapter();
};

// Asks the kind's confirmation; true only for "Yes".
bool confirm_clear(const TrackSourceKind &kind);
bool confirm_reload(const TrackSourceKind &kind);
