/*
 * Turns one queued job and the global mux settings into the argument list for an mkvmerge options
 * file and writes it. The constructor runs setup_commands, which fills one string list per concern
 * from the source video's identified tracks: output, title, track selection, default and forced
 * flags, external files, attachments, chapters and track order. It then writes the file.
 * elements() joins these lists in a fixed order, so options aimed at the source video come before
 * its name and each external file's options come before that file.
 */
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Startup/AppPaths.h"
#include "Startup/SharedFunctions.h"
#include "Engine/GlobalState.h"
#include "Engine/SubtitleCharset.h"

#include <QDir>
#include <cmath>

// Chosen at compile time: "en" on Windows builds, "en_US" elsewhere; the result is passed to
// --ui-language.
QString tool_ui_language()
{
#ifdef Q_OS_WIN
    return QStringLiteral("en");
#else
    return QStringLiteral("en_US");
#endif
}

namespace {
// Appends the option followed by "id:no" for each given track; for example, tracks 1 and 2 give
// --default-track 1:no --default-track 2:no.
void not_default_or_forced(const QString &option, const QList<SingleTrackData> &tracks, QStringList &command)
{
    for (const SingleTrackData &track : tracks)
        command << option << track.id + QStringLiteral(":no");
}
} // namespace

GetJsonForMkvmergeJob::GetJsonForMkvmergeJob(const SingleJobData &job_data, const JobFiles &files)
    : job(job_data), job_files(files)
{
    setup_commands();
    generate_mkvmerge_json_job_file();
}

void GetJsonForMkvmergeJob::setup_commands()
{
    using G = GlobalState;
    const VideoTracks tracks = identify_video_tracks(job.video_name_absolute, false, job_files);
    videos_track_json_info = tracks.videos;
    audios_track_json_info = tracks.audios;
    subtitles_track_json_info = tracks.subtitles;

    // Video tracks lead the track order, each written as file 0 with its own id.
    for (const SingleTrackData &track : videos_track_json_info)
        track_order_line += QStringLiteral("0:") + track.id + QLatin1Char(',');

    if (G::ATTACHMENT_ENABLED) {
        if (G::ATTACHMENT_DISCARD_OLD)
            discard_old_attachments_command << QStringLiteral("--no-attachments");
        attachments_attach_command += attachment_elements(QStringLiteral("--attach-file"));
    }
    if (G::CHAPTER_ENABLED && job.chapter_found) {
        const QString delay = milliseconds_text(G::CHAPTER_DELAY);
        // A zero delay adds no --chapter-sync; the chapters file itself is added whenever chapters
        // are enabled and one was found.
        if (delay != QLatin1String("0"))
            chapter_attach_command << QStringLiteral("--chapter-sync") << delay;
        chapter_attach_command << QStringLiteral("--chapters") << job.chapter_name_absolute;
    }

    const ExternalTracks audios = job_audios(job);
    const ExternalTracks subtitles = job_subtitles(job);
    // Audios come before subtitles here and in append_track_order, matching their order in
    // elements(), which the file numbers in current_track_index depend on.
    append_external_files(audios, audios_track_json_info, audio_append_command,
                          change_default_forced_audio_track_setting_source_video_command);
    append_track_order(audios, audios_track_json_info);
    append_external_files(subtitles, subtitles_track_json_info, subtitle_append_command,
                          change_default_forced_subtitle_track_setting_source_video_command);
    append_track_order(subtitles, subtitles_track_json_info);

    specify_subtitle_track_source_video_command = only_keep_those(subtitle_mux_settings());
    specify_audio_track_source_video_command = only_keep_those(audio_mux_settings());
    // These are added after what append_external_files put there, so they follow the options that
    // clear the source tracks.
    change_default_forced_subtitle_track_setting_source_video_command +=
        make_this_default_forced(subtitle_mux_settings(), subtitles_track_json_info);
    change_default_forced_audio_track_setting_source_video_command +=
        make_this_default_forced(audio_mux_settings(), audios_track_json_info);
    // For audios and then subtitles, each own track picked by own_tracks_to_name gets --track-name
    // id:own_name.
    for (const auto &[settings, own] : {std::make_pair(audio_mux_settings(), &audios_track_json_info),
                                        std::make_pair(subtitle_mux_settings(), &subtitles_track_json_info)})
        for (int i : own_tracks_to_name(settings, *own))
            own_track_names_command << QStringLiteral("--track-name") << own->at(i).id + QLatin1Char(':') + settings.own_name;

    ui_language_command << QStringLiteral("--ui-language") << tool_ui_language();
    extra_options_command = G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS;
    if (const std::optional<QString> title = file_title_of(job))
        title_command << QStringLiteral("--title") << *title;
    output_video_command << QStringLiteral("--output")
                         << get_file_name_absolute_path(change_file_extension_to_mkv(job.video_name),
                                                        QDir::toNativeSeparators(G::DESTINATION_FOLDER_PATH));
    // The source video's name is wrapped in parentheses, as each external file's name is below.
    input_video_command << QStringLiteral("(") << job.video_name_absolute << QStringLiteral(")");
    const QString fps = G::VIDEO_DEFAULT_DURATION_FPS;
    // An empty value or "Default" leaves the default duration untouched; any other value applies
    // to track 0 of the source video.
    if (!fps.isEmpty() && fps != QLatin1String("Default"))
        video_default_duration_fps_command << QStringLiteral("--default-duration") << QStringLiteral("0:") + fps;
    if (!track_order_line.isEmpty())
        track_order_command << QStringLiteral("--track-order") << track_order_line.chopped(1);
}

void GetJsonForMkvmergeJob::append_external_files(const ExternalTracks &files,
                                                  const QList<SingleTrackData> &own_tracks,
                                                  QStringList &append_command, QStringList &change_command)
{
    // Disabled externals add neither options nor files.
    if (!files.enabled)
        return;
    for (int i = 0; i < files.absolute.size(); ++i) {
        // QList::value gives false or an empty string where a list is shorter than absolute, so
        // missing entries read as unset.
        const bool is_default = files.set_default.value(i);
        const bool is_forced = files.set_forced.value(i);
        // Before the file's other options, so the whole block still reads as that file's.
        if (files.has_character_sets) {
            // The charset is added only when the list has character sets and sub_charset_to_write
            // returns a non-empty value.
            const QString charset = sub_charset_to_write(files.absolute.at(i), files.character_set.value(i));
            if (!charset.isEmpty())
                append_command << QStringLiteral("--sub-charset") << QStringLiteral("0:") + charset;
        }
        append_command << QStringLiteral("--language") << QStringLiteral("0:") + language_code(files.language.value(i))
                       << QStringLiteral("--track-name") << QStringLiteral("0:") + files.track_name.value(i)
                       << QStringLiteral("--default-track") << (is_default ? QStringLiteral("0:yes") : QStringLiteral("0:no"));
        // An external default or forced track turns that flag off on every own track of the same
        // kind; with two such files, the "no" options are added twice.
        if (is_default)
            not_default_or_forced(QStringLiteral("--default-track"), own_tracks, change_command);
        append_command << QStringLiteral("--forced-track") << (is_forced ? QStringLiteral("0:yes") : QStringLiteral("0:no"));
        if (is_forced)
            not_default_or_forced(QStringLiteral("--forced-track"), own_tracks, change_command);
        // The further flags are written only when ticked.
        const QList<std::pair<const QList<bool> *, QString>> flags{
            {&files.set_original, QStringLiteral("--original-flag")},
            {&files.set_commentary, QStringLiteral("--commentary-flag")},
            {&files.set_hearing_impaired, QStringLiteral("--hearing-impaired-flag")}};
        for (const auto &[ticks, option] : flags)
            if (ticks->value(i))
                append_command << option << QStringLiteral("0:yes");
        // Every option uses track 0 of the external file, and all of them precede its
        // parenthesized name so they belong to that file.
        append_command << QStringLiteral("--sync") << QStringLiteral("0:") + milliseconds_text(files.delay.value(i))
                       << QStringLiteral("(") << files.absolute.at(i) << QStringLiteral(")");
    }
}

void GetJsonForMkvmergeJob::append_track_order(const ExternalTracks &files, const QList<SingleTrackData> &own_tracks)
{
    // Entries not set at the top are held back and placed after the own tracks. For example, with
    // current_track_index at 1 and video id 0: an audio at the top and own audio 1 give
    // "0:0,1:0,0:1,", then a subtitle not at the top and own subtitle 2 add "0:2,2:0,".
    QString later;
    if (files.enabled) {
        for (int i = 0; i < files.absolute.size(); ++i) {
            const QString entry = QString::number(current_track_index) + QStringLiteral(":0,");
            if (files.set_at_top.value(i))
                track_order_line += entry;
            else
                later += entry;
            // Every external file is counted, at the top or not, so each keeps its file number in
            // order.
            ++current_track_index;
        }
    }
    for (const SingleTrackData &track : own_tracks)
        track_order_line += QStringLiteral("0:") + track.id + QLatin1Char(',');
    track_order_line += later;
}

QStringList GetJsonForMkvmergeJob::only_keep_those(const MuxKindSettings &settings)
{
    // Off gives nothing; on with no tracks or languages chosen gives the settings' no-tracks
    // option alone.
    if (!settings.only_keep_enabled)
        return {};
    if (settings.only_keep_languages.isEmpty() && settings.only_keep_tracks.isEmpty())
        return {settings.no_tracks_option};
    // Chosen track entries come first, then language codes, all joined by commas after the
    // keep-tracks option.
    QStringList kept = settings.only_keep_tracks;
    for (const QString &language : settings.only_keep_languages)
        kept.append(language_code(language));
    return {settings.keep_tracks_option, kept.join(QLatin1Char(','))};
}

QStringList GetJsonForMkvmergeJob::make_this_default_forced(const MuxKindSettings &settings,
                                                            const QList<SingleTrackData> &tracks)
{
    // Semi wins when both are set, and then only --default-track is written.
    const bool full = !settings.make_default_semi && settings.make_default_full;
    if (!(settings.make_default_semi || settings.make_default_full) || settings.make_default_track.trimmed().isEmpty())
        return {};
    // A chosen index below zero means no track matched, so nothing is written.
    const int chosen = chosen_default_track(settings.make_default_track, tracks);
    if (chosen < 0)
        return {};
    const QString id = tracks.at(chosen).id;
    QStringList command{QStringLiteral("--default-track"), id + QStringLiteral(":yes")};
    if (!full)
        return command;
    command << QStringLiteral("--forced-track") << id + QStringLiteral(":yes");
    // By number the chosen track leads; by language the tracks keep their order.
    const bool by_language = !settings.make_default_track.contains(QLatin1String("Track"));
    QStringList others_before;
    for (int i = 0; i < tracks.size(); ++i)
        if (i != chosen)
            (by_language && i < chosen ? others_before : command)
                << QStringLiteral("--forced-track") << tracks.at(i).id + QStringLiteral(":no");
    return others_before + command;
}

QStringList GetJsonForMkvmergeJob::elements() const
{
    // Global options come first, then the source video's options and name, then externals in
    // audio-then-subtitle order, attachments, chapters and the track order.
    return ui_language_command + extra_options_command + output_video_command + title_command +
           discard_old_attachments_command +
           specify_subtitle_track_source_video_command + specify_audio_track_source_video_command +
           change_default_forced_subtitle_track_setting_source_video_command +
           change_default_forced_audio_track_setting_source_video_command + own_track_names_command +
           video_default_duration_fps_command +
           input_video_command + audio_append_command + subtitle_append_command + attachments_attach_command +
           chapter_attach_command + track_order_command;
}

void GetJsonForMkvmergeJob::generate_mkvmerge_json_job_file()
{
    write_options_file(job_files.mkvmerge_options, elements());
}
