/*
 * Builds the argument list for an in-place mkvpropedit edit of one MKV video and writes it to the
 * job's mkvpropedit options file. The constructor runs setup_commands, which identifies the
 * video's tracks and fills each command list from the global attachment and chapter settings, the
 * audio and subtitle mux settings and the job's title. generate_mkvpropedit_json_file then writes
 * elements(), which joins those lists in one fixed order, with the ui language option and the
 * input file first and every edit after them.
 */
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvpropeditJob.h"
#include "Startup/AppPaths.h"
#include "Engine/GlobalState.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"

GetJsonForMkvpropeditJob::GetJsonForMkvpropeditJob(const SingleJobData &job_data, const JobFiles &files)
    : job(job_data), job_files(files)
{
    // setup_commands must run before the write, because elements() only joins the lists it fills.
    // A failed write throws OptionsFileError out of the constructor.
    setup_commands();
    generate_mkvpropedit_json_file();
}

void GetJsonForMkvpropeditJob::setup_commands()
{
    using G = GlobalState;
    // The track lists stored here are the ones the default/forced and track-name edits below read.
    // The attachment count sizes the delete loop.
    const VideoTracks tracks = identify_video_tracks(job.video_name_absolute, true, job_files);
    number_of_old_attachments = tracks.attachments;
    videos_track_json_info = tracks.videos;
    audios_track_json_info = tracks.audios;
    subtitles_track_json_info = tracks.subtitles;

    // Nothing touches attachments unless the attachment tab is enabled. The old ones are deleted
    // before the new ones are added in the list. Example: with 2 old attachments the loop writes
    // ids 0, 1, 2 and 3, so four --delete-attachment pairs.
    if (G::ATTACHMENT_ENABLED) {
        if (G::ATTACHMENT_DISCARD_OLD) {
            // Attachment ids count from 1; a warning for an id that is not there is harmless.
            for (int k = 0; k <= number_of_old_attachments + 1; ++k)
                attachments_attach_command << QStringLiteral("--delete-attachment") << QString::number(k);
        }
        attachments_attach_command += attachment_elements(QStringLiteral("--add-attachment"));
    }
    if (G::CHAPTER_ENABLED && job.chapter_found)
        chapter_attach_command << QStringLiteral("--chapters") << job.chapter_name_absolute;
    // Each of these lists is empty when its kind's default choice is off, names no track, or
    // matches none of the video's tracks.
    change_default_forced_subtitle_track_setting_source_video_command =
        make_this_default_forced(subtitle_mux_settings(), subtitles_track_json_info);
    change_default_forced_audio_track_setting_source_video_command =
        make_this_default_forced(audio_mux_settings(), audios_track_json_info);
    // Audio is named first, then subtitles. For each index own_tracks_to_name picks, an --edit
    // track:N --set name=... group is written, where N is that track's id passed through
    // increase_id_by_one.
    for (const auto &[settings, own] : {std::make_pair(audio_mux_settings(), &audios_track_json_info),
                                        std::make_pair(subtitle_mux_settings(), &subtitles_track_json_info)})
        for (int i : own_tracks_to_name(settings, *own))
            own_track_names_command << QStringLiteral("--edit") << QStringLiteral("track:") + increase_id_by_one(own->at(i).id)
                                    << QStringLiteral("--set") << QStringLiteral("name=") + settings.own_name;
    // No value from file_title_of leaves the title alone. An empty value deletes it, and any other
    // value sets it.
    if (const std::optional<QString> title = file_title_of(job)) {
        title_command << QStringLiteral("--edit") << QStringLiteral("info");
        if (title->isEmpty())
            title_command << QStringLiteral("--delete") << QStringLiteral("title");
        else
            title_command << QStringLiteral("--set") << QStringLiteral("title=") + *title;
    }
    ui_language_command << QStringLiteral("--ui-language") << tool_ui_language();
    input_video_command << job.video_name_absolute;
}

// Makes the chosen track the default and clears the flag on all other tracks of this kind. full is
// true only when make_default_full is set without make_default_semi, and then flag-forced follows
// flag-default. Example: three tracks, chosen index 1, full true: track 1 gets default=1 and
// forced=1 first, then tracks 0 and 2 get default=0 and forced=0.
QStringList GetJsonForMkvpropeditJob::make_this_default_forced(const MuxKindSettings &settings,
                                                               const QList<SingleTrackData> &tracks)
{
    const bool full = !settings.make_default_semi && settings.make_default_full;
    // Returns nothing when neither choice is on or the track text is blank, so the tracks keep
    // their flags.
    if (!(settings.make_default_semi || settings.make_default_full) || settings.make_default_track.trimmed().isEmpty())
        return {};
    // A negative result means no track matched, and then no edits are written.
    const int chosen = chosen_default_track(settings.make_default_track, tracks);
    if (chosen < 0)
        return {};
    auto edit = [full](const SingleTrackData &track, const QString &flag) {
        QStringList command{QStringLiteral("--edit"), QStringLiteral("track:") + increase_id_by_one(track.id),
                            QStringLiteral("--set"), QStringLiteral("flag-default=") + flag};
        if (full)
            command << QStringLiteral("--set") << QStringLiteral("flag-forced=") + flag;
        return command;
    };
    QStringList command = edit(tracks.at(chosen), QStringLiteral("1"));
    for (int i = 0; i < tracks.size(); ++i)
        if (i != chosen)
            command += edit(tracks.at(i), QStringLiteral("0"));
    return command;
}

// This order is the order the options file holds.
QStringList GetJsonForMkvpropeditJob::elements() const
{
    return ui_language_command + input_video_command + change_default_forced_subtitle_track_setting_source_video_command +
           change_default_forced_audio_track_setting_source_video_command + own_track_names_command +
           attachments_attach_command + chapter_attach_command + title_command;
}

// Writes to this job's slot, so jobs built for different slots do not share a file.
void GetJsonForMkvpropeditJob::generate_mkvpropedit_json_file()
{
    write_options_file(job_files.mkvpropedit_options, elements());
}
