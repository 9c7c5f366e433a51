#pragma once
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"

#include <QList>
#include <QString>
#include <QStringList>

// The audio and subtitle halves of a job and of the mux settings, seen the same way,
// so each option is written once for both kinds.
struct ExternalTracks {
    bool enabled = false; // the kind's tab set holds files and the job found some
    QStringList absolute;
    QStringList language;
    QStringList track_name;
    QList<double> delay;
    QList<bool> set_default;
    QList<bool> set_forced;
    QList<bool> set_at_top;
    QList<bool> set_original;
    QList<bool> set_commentary;
    QList<bool> set_hearing_impaired;
    bool has_character_sets = false; // subtitles: each file may need "--sub-charset"
    QStringList character_set;       // per file: "Auto" or a fixed character set
};

struct MuxKindSettings {
    bool only_keep_enabled = false;
    QStringList only_keep_tracks;
    QStringList only_keep_languages;
    bool make_default_semi = false;
    bool make_default_full = false;
    QString make_default_track;
    QString no_tracks_option;   // "--no-subtitles" / "--no-audio"
    QString keep_tracks_option; // "--subtitle-tracks" / "--audio-tracks"
    // The videos' own tracks of this language (display name) are named; off while either is empty.
    QString own_name_language;
    QString own_name;
};

ExternalTracks job_audios(const SingleJobData &job);
ExternalTracks job_subtitles(const SingleJobData &job);
MuxKindSettings audio_mux_settings();
MuxKindSettings subtitle_mux_settings();
