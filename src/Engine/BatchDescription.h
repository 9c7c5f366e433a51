#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Everything a batch is made of, as the tabs hold it: what the window saves and
// opens, and what the command-line run hands to the engine. Languages are display
// names as in the language list; delays are seconds; file lists, when present, are
// names inside the folder, in the order they are used.
struct BatchSourceFiles {
    QString folder;
    QStringList extensions;
    std::optional<QStringList> files; // absent: the folder is listed when the batch runs
};

struct BatchVideos : BatchSourceFiles {
    QString default_duration_fps; // "" or a frame rate of the list
};

struct BatchTrackSource : BatchSourceFiles {
    QString language;
    QString track_name;
    double delay = 0.0;
    bool set_default = false;
    bool set_forced = false;
    bool mux_at_top = false;
    bool original = false;
    bool commentary = false;
    bool hearing_impaired = false;
    QString character_set = QStringLiteral("Auto"); // subtitles: "Auto" or a fixed character set
};


struct BatchAttachments {
    QString folder; // "": no files to attach, only discard_old
    std::optional<QStringList> files; // the ticked ones; absent: every file of the folder
    bool discard_old = false;
};

struct BatchKeepOnly {
    QStringList tracks;    // "02", "03"...
    QStringList languages; // display names
};

struct BatchMakeDefault {
    QString choice; // "Track 02" or a language name
    bool forced = false;
};

// The videos' own tracks of a language get this name.
struct BatchNameOwnTracks {
    QString language; // display name
    QString name;
};

struct BatchMux {
    QString destination;
    std::optional<BatchKeepOnly> only_keep_audios;
    std::optional<BatchKeepOnly> only_keep_subtitles;
    std::optional<BatchMakeDefault> make_default_audio;
    std::optional<BatchMakeDefault> make_default_subtitle;
    bool abort_on_errors = false;
    bool keep_log_file = false;
    QString in_place = QStringLiteral("ask"); // "never", "ask" or "always"
    int jobs_at_once = 1;
    QString file_title = QStringLiteral("keep"); // "keep", "clear", "video_name" or "text"
    QString file_title_text;                     // with {name} and {n}, for "text"
    QString extra_mkvmerge_options;              // as typed: split into arguments when used
    std::optional<BatchNameOwnTracks> name_own_audios;
    std::optional<BatchNameOwnTracks> name_own_subtitles;
};

struct BatchDescription {
    BatchVideos videos;
    QList<BatchTrackSource> subtitles;
    QList<BatchTrackSource> audios;
    std::optional<BatchSourceFiles> chapters;
    double chapters_delay = 0.0; // seconds, "delay" of the chapters' key
    std::optional<BatchAttachments> attachments;
    BatchMux mux;
};

bool operator==(const BatchDescription &a, const BatchDescription &b);
