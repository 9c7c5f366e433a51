#pragma once
#include "Startup/OrderedMap.h"

#include <QString>
#include <QStringList>
#include <atomic>

// Every choice of every tab, class-wide; the tabs meet here and nowhere else.
// Plain data, so a run with no window reads the same fields.
class GlobalState
{
public:
    inline static QString LAST_DIRECTORY_PATH;

    inline static QStringList VIDEO_SOURCE_PATHS;
    inline static QStringList VIDEO_FILES_LIST;
    inline static QStringList VIDEO_FILES_SIZE_LIST;
    inline static QStringList VIDEO_FILES_ABSOLUTE_PATH_LIST;
    inline static bool VIDEO_SOURCE_MKV_ONLY = false;
    inline static QString VIDEO_DEFAULT_DURATION_FPS;

    inline static bool SUBTITLE_ENABLED = false;
    inline static TabMap<bool> SUBTITLE_TAB_ENABLED;
    inline static TabMap<QStringList> SUBTITLE_FILES_LIST;
    inline static TabMap<QStringList> SUBTITLE_FILES_ABSOLUTE_PATH_LIST;
    inline static TabMap<QString> SUBTITLE_TRACK_NAME;
    inline static TabMap<double> SUBTITLE_DELAY;
    inline static TabMap<bool> SUBTITLE_SET_DEFAULT;
    inline static TabMap<bool> SUBTITLE_SET_FORCED;
    inline static TabMap<bool> SUBTITLE_SET_AT_TOP;
    inline static bool SUBTITLE_SET_DEFAULT_DISABLED = false;
    inline static bool SUBTITLE_SET_FORCED_DISABLED = false;
    inline static TabMap<QString> SUBTITLE_LANGUAGE;
    inline static TabMap<bool> SUBTITLE_SET_ORIGINAL;
    inline static TabMap<bool> SUBTITLE_SET_COMMENTARY;
    inline static TabMap<bool> SUBTITLE_SET_HEARING_IMPAIRED;
    // "Auto" (what detection finds) or a fixed character set; a missing tab reads as Auto.
    inline static TabMap<QString> SUBTITLE_CHARACTER_SET;

    inline static bool AUDIO_ENABLED = false;
    inline static TabMap<bool> AUDIO_TAB_ENABLED;
    inline static TabMap<QStringList> AUDIO_FILES_LIST;
    inline static TabMap<QStringList> AUDIO_FILES_ABSOLUTE_PATH_LIST;
    inline static TabMap<QString> AUDIO_TRACK_NAME;
    inline static TabMap<double> AUDIO_DELAY;
    inline static TabMap<bool> AUDIO_SET_DEFAULT;
    inline static TabMap<bool> AUDIO_SET_FORCED;
    inline static TabMap<bool> AUDIO_SET_AT_TOP;
    inline static bool AUDIO_SET_DEFAULT_DISABLED = false;
    inline static bool AUDIO_SET_FORCED_DISABLED = false;
    inline static TabMap<QString> AUDIO_LANGUAGE;
    inline static TabMap<bool> AUDIO_SET_ORIGINAL;
    inline static TabMap<bool> AUDIO_SET_COMMENTARY;
    inline static TabMap<bool> AUDIO_SET_HEARING_IMPAIRED;

    inline static bool ATTACHMENT_ENABLED = false;
    inline static QStringList ATTACHMENT_FILES_LIST;
    inline static QList<bool> ATTACHMENT_FILES_CHECKING_LIST;
    inline static QStringList ATTACHMENT_FILES_ABSOLUTE_PATH_LIST;
    inline static bool ATTACHMENT_DISCARD_OLD = false;

    inline static bool CHAPTER_ENABLED = false;
    inline static QStringList CHAPTER_FILES_LIST;
    inline static QStringList CHAPTER_FILES_ABSOLUTE_PATH_LIST;
    inline static double CHAPTER_DELAY = 0.0; // seconds

    inline static bool MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED = false;
    inline static QStringList MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS;
    inline static QStringList MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES;
    inline static bool MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED = false;
    inline static QStringList MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS;
    inline static QStringList MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES;
    inline static bool MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED = false;
    inline static bool MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED = false;
    inline static QString MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK;
    inline static bool MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED = false;
    inline static bool MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED = false;
    inline static QString MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK;
    inline static bool MUX_SETTING_ABORT_ON_ERRORS = false;
    // How many jobs run at a time; held for the session like "Abort On Errors".
    inline static int MUX_SETTING_JOBS_AT_ONCE = 1;
    inline static bool MUX_SETTING_KEEP_LOG_FILE = false;
    inline static QString DESTINATION_FOLDER_PATH;

    // Held for the session only, like the run options above; each is off as it starts.
    // File title: "keep", "clear", "video_name" or "text" (MUX_SETTING_FILE_TITLE_TEXT
    // with {name} and {n}).
    inline static QString MUX_SETTING_FILE_TITLE = QStringLiteral("keep");
    inline static QString MUX_SETTING_FILE_TITLE_TEXT;
    // Added to every mkvmerge run, already split into arguments and checked.
    inline static QStringList MUX_SETTING_EXTRA_MKVMERGE_OPTIONS;
    // The videos' own tracks of a language get a name; off while either is empty.
    inline static QString MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE;
    inline static QString MUX_SETTING_NAME_OWN_AUDIOS_NAME;
    inline static QString MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE;
    inline static QString MUX_SETTING_NAME_OWN_SUBTITLES_NAME;

    inline static bool JOB_QUEUE_EMPTY = true;
    inline static std::atomic<bool> MUXING_ON{false};

    inline static const QString DISABLE_TOOLTIP =
        QStringLiteral("<b>[Disabled]</b> because job queue has unfinished job(s)");
};

// Whether any subtitle or audio tab of a kind holds a file.
inline bool any_tab_holds_files(const TabMap<QStringList> &files)
{
    for (int tab : files.keys())
        if (!files.value(tab).isEmpty())
            return true;
    return false;
}
