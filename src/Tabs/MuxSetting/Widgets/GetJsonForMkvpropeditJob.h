/*
 * Declares the builder for one MKV's in-place edit. Constructing it reads the job's tracks, fills
 * the public command lists and writes them, in elements() order, to the job's mkvpropedit options
 * file.
 */
#pragma once
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"
#include "Tabs/MuxSetting/Widgets/TrackKindSettings.h"

// The in-place edit of one MKV video, written as mkvpropeditJob.json.
// Construction does the work; it throws OptionsFileError when the file cannot be built.
class GetJsonForMkvpropeditJob
{
public:
    // By default the files of slot 0 are used.
    explicit GetJsonForMkvpropeditJob(const SingleJobData &job, const JobFiles &files = JobFiles::for_slot(0));

    QStringList elements() const;

    // A copy taken at construction, so later edits of the queue's record do not reach this build.
    SingleJobData job;
    JobFiles job_files;
    // The number of attachments the video already holds, as track identification reports it.
    int number_of_old_attachments = 0;
    QList<SingleTrackData> videos_track_json_info;
    QList<SingleTrackData> audios_track_json_info;
    QList<SingleTrackData> subtitles_track_json_info;

    // Each list is empty when its setting is off, and then it adds nothing to elements().
    QStringList ui_language_command, input_video_command,
        change_default_forced_subtitle_track_setting_source_video_command,
        change_default_forced_audio_track_setting_source_video_command, own_track_names_command,
        attachments_attach_command, chapter_attach_command, title_command;

private:
    void setup_commands();
    void generate_mkvpropedit_json_file();
    static QStringList make_this_default_forced(const MuxKindSettings &settings,
                                                const QList<SingleTrackData> &tracks);
};
