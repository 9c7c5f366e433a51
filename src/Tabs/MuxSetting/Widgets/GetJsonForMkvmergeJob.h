#pragma once
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"
#include "Tabs/MuxSetting/Widgets/TrackKindSettings.h"

// The whole mkvmerge argument list of one job, written as MkvmergeJob.json.
// Construction does the work; it throws OptionsFileError when the file cannot be built.
class GetJsonForMkvmergeJob
{
public:
    explicit GetJsonForMkvmergeJob(const SingleJobData &job, const JobFiles &files = JobFiles::for_slot(0));

    // The elements in file order (what the file holds).
    QStringList elements() const;

    SingleJobData job; // a copy: later edits of the queue's record do not reach this build
    JobFiles job_files;
    QList<SingleTrackData> videos_track_json_info;
    QList<SingleTrackData> audios_track_json_info;
    QList<SingleTrackData> subtitles_track_json_info;
    int current_track_index = 1;
    QString track_order_line;

    QStringList ui_language_command, extra_options_command, output_video_command, title_command,
        discard_old_attachments_command,
        specify_subtitle_track_source_video_command, specify_audio_track_source_video_command,
        change_default_forced_subtitle_track_setting_source_video_command,
        change_default_forced_audio_track_setting_source_video_command, own_track_names_command,
        video_default_duration_fps_command,
        input_video_command, audio_append_command, subtitle_append_command, attachments_attach_command,
        chapter_attach_command, track_order_command;

private:
    void setup_commands();
    void generate_mkvmerge_json_job_file();
    void append_external_files(const ExternalTracks &files, const QList<SingleTrackData> &own_tracks,
                               QStringList &append_command, QStringList &change_command);
    void append_track_order(const ExternalTracks &files, const QList<SingleTrackData> &own_tracks);
    static QStringList only_keep_those(const MuxKindSettings &settings);
    static QStringList make_this_default_forced(const MuxKindSettings &settings,
                                                const QList<SingleTrackData> &tracks);
};

// The ui language mkvmerge and mkvpropedit accept here (Debian's builds refuse "en").
QString tool_ui_language();
