/*
 * Loads a BatchDescription into the GlobalState settings that the window and the muxing read, and
 * reports whether those settings hold anything besides plain videos. apply_batch first resets
 * everything with clear_global_state, then lists each source folder through list_source and fills
 * the per-kind tab maps through apply_sources. Only after that does it run apply_rules for the
 * keep-only, make-default and own-name rules, because those rules clear per-tab flags that
 * apply_sources set. KindState bundles references to either the subtitle or the audio members, so
 * one piece of code serves both kinds.
 */
#include "Engine/BatchState.h"
#include "Engine/BatchFile.h"
#include "Engine/ExtraOptions.h"
#include "Startup/SharedFunctions.h"
#include "Engine/ListingRule.h"
#include "Engine/GlobalState.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

namespace {
using G = GlobalState;

// Three parallel lists with one entry per file in the same order: names as listed, absolute paths,
// and readable sizes.
struct Listed {
    QStringList names;
    QStringList paths;
    QStringList sizes;
};

// The listing rule, or the batch's own list in its order.
Listed list_source(const QString &where, const QString &folder, const std::optional<QStringList> &extensions,
                   const std::optional<QStringList> &files)
{
    Listed listed;
    try {
        // The folder is listed even when the batch names its files, so an unreadable folder fails
        // in both cases. The sizes of named files come from QFileInfo, which gives 0 for a file
        // that is missing.
        const ListedFiles found = list_folder_files_with_sizes(folder, extensions);
        listed.names = files ? *files : found.names;
        QList<qint64> bytes;
        for (const QString &name : listed.names)
            bytes << QFileInfo(QDir(folder).filePath(name)).size();
        listed.sizes = readable_sizes(bytes);
    } catch (const std::exception &) {
        // Any listing failure is reported like a reading fault, e.g. "subtitles[1].folder: can't
        // list ...", so callers handle a single error type.
        throw BatchFileError(QStringLiteral("%1.folder: can't list \"%2\"").arg(where, folder));
    }
    listed.paths = get_files_names_absolute_list(listed.names, normalise_path(folder));
    return listed;
}

// References into GlobalState for one track kind. It holds no state of its own, and every copy
// writes the same globals. character_set is a pointer so that audio_state can leave it null.
struct KindState {
    bool &enabled;
    TabMap<bool> &tab_enabled;
    TabMap<QStringList> &files;
    TabMap<QStringList> &paths;
    TabMap<QString> &track_name;
    TabMap<double> &delay;
    TabMap<bool> &set_default;
    TabMap<bool> &set_forced;
    TabMap<bool> &set_at_top;
    TabMap<QString> &language;
    bool &default_disabled;
    bool &forced_disabled;
    bool &keep_enabled;
    QStringList &keep_tracks;
    QStringList &keep_languages;
    bool &default_semi;
    bool &default_full;
    QString &default_track;
    TabMap<bool> &set_original;
    TabMap<bool> &set_commentary;
    TabMap<bool> &set_hearing_impaired;
    QString &own_name_language;
    QString &own_name;
    TabMap<QString> *character_set; // subtitles only
};

KindState subtitle_state()
{
    return {G::SUBTITLE_ENABLED, G::SUBTITLE_TAB_ENABLED, G::SUBTITLE_FILES_LIST, G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST,
            G::SUBTITLE_TRACK_NAME, G::SUBTITLE_DELAY, G::SUBTITLE_SET_DEFAULT, G::SUBTITLE_SET_FORCED,
            G::SUBTITLE_SET_AT_TOP, G::SUBTITLE_LANGUAGE, G::SUBTITLE_SET_DEFAULT_DISABLED,
            G::SUBTITLE_SET_FORCED_DISABLED, G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED,
            G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS, G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES,
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED, G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED,
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK, G::SUBTITLE_SET_ORIGINAL, G::SUBTITLE_SET_COMMENTARY,
            G::SUBTITLE_SET_HEARING_IMPAIRED, G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE,
            G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME, &G::SUBTITLE_CHARACTER_SET};
}

KindState audio_state()
{
    return {G::AUDIO_ENABLED, G::AUDIO_TAB_ENABLED, G::AUDIO_FILES_LIST, G::AUDIO_FILES_ABSOLUTE_PATH_LIST,
            G::AUDIO_TRACK_NAME, G::AUDIO_DELAY, G::AUDIO_SET_DEFAULT, G::AUDIO_SET_FORCED,
            G::AUDIO_SET_AT_TOP, G::AUDIO_LANGUAGE, G::AUDIO_SET_DEFAULT_DISABLED,
            G::AUDIO_SET_FORCED_DISABLED, G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED,
            G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS, G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES,
            G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED, G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED,
            G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK, G::AUDIO_SET_ORIGINAL, G::AUDIO_SET_COMMENTARY,
            G::AUDIO_SET_HEARING_IMPAIRED, G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE, G::MUX_SETTING_NAME_OWN_AUDIOS_NAME,
            nullptr};
}

// Each source fills the tab whose index is its position in the list. A tab is enabled only when
// its listing found files, and the kind is enabled when any tab is. For example, sources with 3
// and 0 files give tab 0 on, tab 1 off and enabled true. The maps are not cleared here;
// apply_batch clears them beforehand.
void apply_sources(const QString &key, const QList<BatchTrackSource> &sources, const KindState &state)
{
    bool any = false;
    for (int tab = 0; tab < sources.size(); ++tab) {
        const BatchTrackSource &source = sources.at(tab);
        const Listed listed =
            list_source(QStringLiteral("%1[%2]").arg(key).arg(tab), source.folder, source.extensions, source.files);
        state.files[tab] = listed.names;
        state.paths[tab] = listed.paths;
        state.tab_enabled[tab] = !listed.names.isEmpty();
        any = any || !listed.names.isEmpty();
        state.track_name[tab] = source.track_name;
        state.delay[tab] = source.delay;
        state.set_default[tab] = source.set_default;
        state.set_forced[tab] = source.set_forced;
        state.set_at_top[tab] = source.mux_at_top;
        state.language[tab] = source.language;
        state.set_original[tab] = source.original;
        state.set_commentary[tab] = source.commentary;
        state.set_hearing_impaired[tab] = source.hearing_impaired;
        if (state.character_set)
            (*state.character_set)[tab] = source.character_set;
    }
    state.enabled = any;
}

// A video's own track made default takes the flag from every added track of the kind,
// as the window does when the rule is ticked.
void apply_rules(const std::optional<BatchKeepOnly> &keep, const std::optional<BatchMakeDefault> &make,
                 const std::optional<BatchNameOwnTracks> &name_own, const KindState &state)
{
    // The own-name and keep-only parts are always overwritten, so an absent rule empties them.
    state.own_name_language = name_own ? name_own->language : QString();
    state.own_name = name_own ? name_own->name : QString();
    state.keep_enabled = keep.has_value();
    state.keep_tracks = keep ? keep->tracks : QStringList();
    state.keep_languages = keep ? keep->languages : QStringList();
    if (!make)
        return;
    // Every tab loses its default flag, and with forced every tab also loses its forced flag.
    // default_disabled and forced_disabled then keep those flags off, and forced chooses the full
    // default over the semi one.
    for (int tab : state.set_default.keys())
        state.set_default[tab] = false;
    if (make->forced)
        for (int tab : state.set_forced.keys())
            state.set_forced[tab] = false;
    state.default_disabled = true;
    state.forced_disabled = make->forced;
    state.default_semi = !make->forced;
    state.default_full = make->forced;
    state.default_track = make->choice;
}
} // namespace

// Resets every setting that apply_batch fills, plus the last directory, the destination and the
// job-queue flag. The file title goes back to "keep" and the job count to one, so nothing from an
// earlier batch survives.
void clear_global_state()
{
    G::LAST_DIRECTORY_PATH.clear();
    G::VIDEO_SOURCE_PATHS.clear();
    G::VIDEO_FILES_LIST.clear();
    G::VIDEO_FILES_SIZE_LIST.clear();
    G::VIDEO_FILES_ABSOLUTE_PATH_LIST.clear();
    G::VIDEO_SOURCE_MKV_ONLY = false;
    G::VIDEO_DEFAULT_DURATION_FPS.clear();
    // One loop clears both kinds through their KindState references; only the subtitle state has a
    // character set to clear.
    for (const KindState &state : {subtitle_state(), audio_state()}) {
        state.enabled = false;
        state.tab_enabled.clear();
        state.files.clear();
        state.paths.clear();
        state.track_name.clear();
        state.delay.clear();
        state.set_default.clear();
        state.set_forced.clear();
        state.set_at_top.clear();
        state.language.clear();
        state.default_disabled = false;
        state.forced_disabled = false;
        state.keep_enabled = false;
        state.keep_tracks.clear();
        state.keep_languages.clear();
        state.default_semi = false;
        state.default_full = false;
        state.default_track.clear();
        state.set_original.clear();
        state.set_commentary.clear();
        state.set_hearing_impaired.clear();
        state.own_name_language.clear();
        state.own_name.clear();
        if (state.character_set)
            state.character_set->clear();
    }
    G::ATTACHMENT_ENABLED = false;
    G::ATTACHMENT_FILES_LIST.clear();
    G::ATTACHMENT_FILES_CHECKING_LIST.clear();
    G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.clear();
    G::ATTACHMENT_DISCARD_OLD = false;
    G::CHAPTER_ENABLED = false;
    G::CHAPTER_FILES_LIST.clear();
    G::CHAPTER_FILES_ABSOLUTE_PATH_LIST.clear();
    G::CHAPTER_DELAY = 0.0;
    G::MUX_SETTING_FILE_TITLE = QStringLiteral("keep");
    G::MUX_SETTING_FILE_TITLE_TEXT.clear();
    G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS.clear();
    G::MUX_SETTING_ABORT_ON_ERRORS = false;
    G::MUX_SETTING_JOBS_AT_ONCE = 1;
    G::MUX_SETTING_KEEP_LOG_FILE = false;
    G::DESTINATION_FOLDER_PATH.clear();
    G::JOB_QUEUE_EMPTY = true;
}

void apply_batch(const BatchDescription &batch)
{
    clear_global_state();
    const Listed videos =
        list_source(QStringLiteral("videos"), batch.videos.folder, batch.videos.extensions, batch.videos.files);
    G::VIDEO_SOURCE_PATHS = QStringList{normalise_path(batch.videos.folder)};
    G::VIDEO_FILES_LIST = videos.names;
    G::VIDEO_FILES_ABSOLUTE_PATH_LIST = videos.paths;
    G::VIDEO_FILES_SIZE_LIST = videos.sizes;
    // MKV-only starts true and turns false at the first name without the mkv extension, so an
    // empty video list counts as MKV-only.
    G::VIDEO_SOURCE_MKV_ONLY = true;
    for (const QString &name : videos.names)
        if (!extension_matches(name, {QStringLiteral("mkv")}))
            G::VIDEO_SOURCE_MKV_ONLY = false;
    G::VIDEO_DEFAULT_DURATION_FPS = batch.videos.default_duration_fps;

    apply_sources(QStringLiteral("subtitles"), batch.subtitles, subtitle_state());
    apply_sources(QStringLiteral("audios"), batch.audios, audio_state());
    if (batch.chapters) {
        const Listed chapters = list_source(QStringLiteral("chapters"), batch.chapters->folder,
                                            batch.chapters->extensions, batch.chapters->files);
        G::CHAPTER_ENABLED = true;
        G::CHAPTER_FILES_LIST = chapters.names;
        G::CHAPTER_FILES_ABSOLUTE_PATH_LIST = chapters.paths;
        G::CHAPTER_DELAY = batch.chapters_delay;
    }
    if (batch.attachments) {
        G::ATTACHMENT_ENABLED = true;
        // Without a folder only the old attachments go.
        if (!batch.attachments->folder.isEmpty()) {
            // Every file in the folder is listed, whatever the batch names; files only decides
            // which ones are ticked. A folder holding a, b and c with files [b] gives checks
            // false, true, false, and with no files list all three are ticked.
            const Listed all =
                list_source(QStringLiteral("attachments"), batch.attachments->folder, std::nullopt, std::nullopt);
            G::ATTACHMENT_FILES_LIST = all.names;
            G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST = all.paths;
            for (const QString &name : all.names)
                G::ATTACHMENT_FILES_CHECKING_LIST << (!batch.attachments->files ||
                                                      batch.attachments->files->contains(name));
        }
        G::ATTACHMENT_DISCARD_OLD = batch.attachments->discard_old;
    }
    // Rules run after apply_sources because a make-default rule clears the per-tab default and
    // forced flags that apply_sources set.
    apply_rules(batch.mux.only_keep_audios, batch.mux.make_default_audio, batch.mux.name_own_audios, audio_state());
    apply_rules(batch.mux.only_keep_subtitles, batch.mux.make_default_subtitle, batch.mux.name_own_subtitles,
                subtitle_state());
    G::MUX_SETTING_FILE_TITLE = batch.mux.file_title;
    G::MUX_SETTING_FILE_TITLE_TEXT = batch.mux.file_title_text;
    // Checked when the batch was read; mkvmerge itself checks them before a run.
    G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS = split_options_text(batch.mux.extra_mkvmerge_options).arguments;
    G::MUX_SETTING_ABORT_ON_ERRORS = batch.mux.abort_on_errors;
    // The batch may ask for up to 64 jobs, and this machine's thread count caps that, e.g. 8
    // becomes 4 where four threads are ideal.
    G::MUX_SETTING_JOBS_AT_ONCE = std::min(batch.mux.jobs_at_once, most_jobs_at_once());
    G::MUX_SETTING_KEEP_LOG_FILE = batch.mux.keep_log_file;
}

// True when the state would change the output beyond muxing the videos as they are. That covers
// added files, discarding old attachments, rules, a frame rate other than empty or "Default", a
// file title other than "keep", or an own-name rule with both language and name set.
bool any_setting_besides_extra_options()
{
    const QString fps = G::VIDEO_DEFAULT_DURATION_FPS;
    const bool names_own_tracks =
        (!G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE.isEmpty() && !G::MUX_SETTING_NAME_OWN_AUDIOS_NAME.isEmpty()) ||
        (!G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE.isEmpty() && !G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME.isEmpty());
    return any_tab_holds_files(G::SUBTITLE_FILES_LIST) || any_tab_holds_files(G::AUDIO_FILES_LIST) || !G::ATTACHMENT_FILES_LIST.isEmpty() ||
           !G::CHAPTER_FILES_LIST.isEmpty() || G::ATTACHMENT_DISCARD_OLD || G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED ||
           G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED || !G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK.isEmpty() ||
           !G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK.isEmpty() || (!fps.isEmpty() && fps != QLatin1String("Default")) ||
           G::MUX_SETTING_FILE_TITLE != QLatin1String("keep") || names_own_tracks;
}

bool any_setting_to_apply()
{
    // Extra options count as well, which is the only difference from
    // any_setting_besides_extra_options.
    return any_setting_besides_extra_options() || !G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS.isEmpty();
}

// The name is taken from the local time down to the second, so two logs started within the same
// second get the same name.
QString new_muxing_log_name()
{
    return QStringLiteral("muxing_log_file_") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) + QStringLiteral(".txt");
}

int most_jobs_at_once()
{
    // Never less than 1, even when Qt cannot report a thread count.
    return std::max(1, QThread::idealThreadCount());
}
