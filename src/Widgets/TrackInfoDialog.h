#pragma once
#include "Widgets/FixedSizeDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class InfoCellDialogTabComboBox;

// What tells the subtitle and the audio detail dialogs apart.
struct TrackInfoKind {
    QString word; // "Subtitle", "Audio"
    QString picture_path;
    QStringList languages;
    bool character_sets = false; // subtitles: a character set per file

    static TrackInfoKind subtitle();
    static TrackInfoKind audio();
};

// A job's external files of one kind as parallel lists, in the job's order.
// `name` is only shown; the reset values leave it empty.
struct TrackInfoValues {
    QStringList name;
    QList<double> delay;
    QStringList language;
    QStringList track_name;
    QList<bool> set_default;
    QList<bool> set_forced;
    QList<bool> set_original;
    QList<bool> set_commentary;
    QList<bool> set_hearing_impaired;
    // Subtitles only: the files' full paths (for the detection shown) and their choices.
    QStringList path;
    QStringList character_set;
};

// Shows a job's subtitle or audio files one at a time and edits their track settings.
// The caller passes copies; the edits stay in `current` and count only when `state` is "yes".
class TrackInfoDialog : public FixedSizeDialog
{
    Q_OBJECT
public:
    TrackInfoDialog(const TrackInfoKind &kind, const TrackInfoValues &values, const TrackInfoValues &default_values,
                    bool set_default_disabled = false, bool set_forced_disabled = false, bool disable_edit = false,
                    QWidget *parent = nullptr);

    void update_current_index(int index);
    void reset_setting();

    TrackInfoKind kind;
    TrackInfoValues current;
    TrackInfoValues default_value;
    int current_index = 0;
    int tracks_count = 0;
    QString window_title;
    QString state = QStringLiteral("no");

    InfoCellDialogTabComboBox *files_comboBox;
    QLabel *name_label;
    QLineEdit *track_name_lineEdit;
    QComboBox *language_comboBox;
    QDoubleSpinBox *delay_spin;
    QCheckBox *set_default_checkBox;
    QCheckBox *set_forced_checkBox;
    // "Original Language", "Commentary", "Hearing Impaired".
    QList<QCheckBox *> more_flag_checkBoxes;
    QComboBox *character_set_comboBox = nullptr; // subtitles only
    QLabel *detected_character_set_label = nullptr;
    QPushButton *reset_button;
    QPushButton *ok_button;
    QPushButton *cancel_button;

private:
    void setup_layouts();
    void connect_signals();
    void set_tool_tips();
    void show_current_values();
    void store_default(bool checked);
    void store_forced(bool checked);
    void store_language();
    QList<bool> &more_flags(int which);

    bool showing_values = false;
};

class SubtitleInfoDialog : public TrackInfoDialog
{
    Q_OBJECT
public:
    SubtitleInfoDialog(const TrackInfoValues &subtitles, const TrackInfoValues &subtitles_default_value,
                       bool subtitle_set_default_disabled = false, bool subtitle_set_forced_disabled = false,
                       bool disable_edit = false, QWidget *parent = nullptr)
        : TrackInfoDialog(TrackInfoKind::subtitle(), subtitles, subtitles_default_value, subtitle_set_default_disabled,
                          subtitle_set_forced_disabled, disable_edit, parent)
    {
    }
};

class AudioInfoDialog : public TrackInfoDialog
{
    Q_OBJECT
public:
    AudioInfoDialog(const TrackInfoValues &audios, const TrackInfoValues &audios_default_value,
                    bool audio_set_default_disabled = false, bool audio_set_forced_disabled = false,
                    bool disable_edit = false, QWidget *parent = nullptr)
        : TrackInfoDialog(TrackInfoKind::audio(), audios, audios_default_value, audio_set_default_disabled,
                          audio_set_forced_disabled, disable_edit, parent)
    {
    }
};
