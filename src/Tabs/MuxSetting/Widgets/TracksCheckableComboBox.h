#pragma once
#include "Widgets/CheckableComboBox.h"
#include "Widgets/LongDropDown.h"

#include <QStringList>

// What differs between the audio and the subtitle track lists.
struct TracksKind {
    QString track_type; // the `type` of the identification's tracks: "audio" or "subtitles"
    QStringList entries; // offered before any video was read
    QString empty_selection_hint;
    bool *enabled_field;
    QStringList *tracks_field;
    QStringList *languages_field;

    static TracksKind audio();
    static TracksKind subtitle();
};

// The entries for the chosen videos' tracks of one type: "---Tracks---", "Track NN"...,
// "---Languages---", display names...; empty when no video has such a track.
// Throws std::runtime_error when a video's media-information cache is unreadable or has no tracks.
QStringList tracks_entries_of_videos(const QStringList &video_paths, const QString &track_type);

// Ticks the videos' own tracks of one kind to keep: by track number and by language.
class TracksCheckableComboBox : public LongDropDown<CheckableComboBox>
{
    Q_OBJECT
public:
    TracksCheckableComboBox(const TracksKind &kind, QWidget *parent = nullptr);

    void addItems(const QStringList &texts);
    void updateText() override;
    void set_tool_tip_hint();
    void check_box_state_changed(int state);
    void refresh_tracks();

    QString hint;
    QStringList current_list;
    QString empty_selection_string = QStringLiteral("Discard All");
    QString empty_selection_hint_string;
    QStringList tracks;
    QStringList languages;

signals:
    void closeList();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void popup_closed() override;
    // Hands new entries to the kind's own signal.
    virtual void tracks_changed(const QStringList &entries) = 0;

private:
    void show_empty_selection();

    TracksKind kind;
};

class AudioTracksCheckableComboBox : public TracksCheckableComboBox
{
    Q_OBJECT
public:
    explicit AudioTracksCheckableComboBox(QWidget *parent = nullptr)
        : TracksCheckableComboBox(TracksKind::audio(), parent)
    {
    }

signals:
    void audio_tracks_changed_signal(const QStringList &entries);

protected:
    void tracks_changed(const QStringList &entries) override { emit audio_tracks_changed_signal(entries); }
};

class SubtitleTracksCheckableComboBox : public TracksCheckableComboBox
{
    Q_OBJECT
public:
    explicit SubtitleTracksCheckableComboBox(QWidget *parent = nullptr)
        : TracksCheckableComboBox(TracksKind::subtitle(), parent)
    {
    }

signals:
    void subtitle_tracks_changed_signal(const QStringList &entries);

protected:
    void tracks_changed(const QStringList &entries) override { emit subtitle_tracks_changed_signal(entries); }
};
