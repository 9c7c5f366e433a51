/*
 * Turns the global file lists into one job per video row. Two static JobTrackFields tables pair
 * each job member of a track kind with the matching global per-tab setting. This lets one routine,
 * add_files_for_row, fill audio and subtitle tracks alike through member pointers. build_job takes
 * row n of every list, and build_jobs makes one job for each video, in order.
 */
#include "Engine/JobBuilder.h"
#include "Engine/GlobalState.h"
#include "Engine/SubtitleCharset.h"

namespace {
using G = GlobalState;
using J = SingleJobData;

// The n-th file of every tab of a kind goes with video n, with that tab's settings.
void add_files_for_row(const JobTrackFields &tracks, SingleJobData &job, int n)
{
    // Tabs are visited in the order keys() gives. A tab with fewer than n+1 files adds nothing to
    // this video. For example, with two audio tabs holding 3 files and 1 file, video 0 gets two
    // audio tracks, and videos 1 and 2 get one each.
    for (int tab : tracks.tab_files.keys()) {
        if (tracks.tab_files.value(tab).size() <= n)
            continue;
        (job.*tracks.name).append(tracks.tab_files.value(tab).at(n));
        (job.*tracks.name_absolute).append(tracks.tab_paths.value(tab).value(n));
        (job.*tracks.delay).append(tracks.tab_delay.value(tab));
        (job.*tracks.language).append(tracks.tab_language.value(tab));
        (job.*tracks.track_name).append(tracks.tab_track_name.value(tab));
        (job.*tracks.set_default).append(tracks.tab_set_default.value(tab));
        (job.*tracks.set_forced).append(tracks.tab_set_forced.value(tab));
        (job.*tracks.set_at_top).append(tracks.tab_set_at_top.value(tab));
        (job.*tracks.set_original).append(tracks.tab_set_original.value(tab));
        (job.*tracks.set_commentary).append(tracks.tab_set_commentary.value(tab));
        (job.*tracks.set_hearing_impaired).append(tracks.tab_set_hearing_impaired.value(tab));
        // Only the subtitle table sets character_set. The audio table leaves it null, so audio
        // jobs get no character-set entries.
        if (tracks.character_set) {
            // A tab with no stored choice reads as empty and is replaced by auto_character_set(),
            // following the rule that a missing tab means Auto.
            const QString choice = tracks.tab_character_set->value(tab);
            (job.*tracks.character_set).append(choice.isEmpty() ? auto_character_set() : choice);
        }
    }
    // found is true as soon as any tab gave this video a file.
    job.*tracks.found = !(job.*tracks.name).isEmpty();
}
} // namespace

const JobTrackFields &subtitle_track_fields()
{
    // The initializers must follow JobTrackFields' member order exactly. A swap between two fields
    // of the same type would still compile and mix up the settings.
    static const JobTrackFields fields{
        &J::subtitle_found,        &J::subtitle_name,         &J::subtitle_name_absolute, &J::subtitle_delay,
        &J::subtitle_language,     &J::subtitle_track_name,   &J::subtitle_set_default,   &J::subtitle_set_forced,
        &J::subtitle_set_at_top,   G::SUBTITLE_FILES_LIST,    G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST,
        G::SUBTITLE_DELAY,         G::SUBTITLE_LANGUAGE,      G::SUBTITLE_TRACK_NAME,     G::SUBTITLE_SET_DEFAULT,
        G::SUBTITLE_SET_FORCED,    G::SUBTITLE_SET_AT_TOP,    G::SUBTITLE_SET_DEFAULT_DISABLED,
        G::SUBTITLE_SET_FORCED_DISABLED, &J::subtitle_set_original, &J::subtitle_set_commentary,
        &J::subtitle_set_hearing_impaired, G::SUBTITLE_SET_ORIGINAL, G::SUBTITLE_SET_COMMENTARY,
        G::SUBTITLE_SET_HEARING_IMPAIRED, &J::subtitle_character_set, &G::SUBTITLE_CHARACTER_SET};
    return fields;
}

const JobTrackFields &audio_track_fields()
{
    // The list ends before the character-set fields, which stay null for audio.
    static const JobTrackFields fields{
        &J::audio_found,      &J::audio_name,         &J::audio_name_absolute, &J::audio_delay,
        &J::audio_language,   &J::audio_track_name,   &J::audio_set_default,   &J::audio_set_forced,
        &J::audio_set_at_top, G::AUDIO_FILES_LIST,    G::AUDIO_FILES_ABSOLUTE_PATH_LIST,
        G::AUDIO_DELAY,       G::AUDIO_LANGUAGE,      G::AUDIO_TRACK_NAME,     G::AUDIO_SET_DEFAULT,
        G::AUDIO_SET_FORCED,  G::AUDIO_SET_AT_TOP,    G::AUDIO_SET_DEFAULT_DISABLED,
        G::AUDIO_SET_FORCED_DISABLED, &J::audio_set_original, &J::audio_set_commentary,
        &J::audio_set_hearing_impaired, G::AUDIO_SET_ORIGINAL, G::AUDIO_SET_COMMENTARY,
        G::AUDIO_SET_HEARING_IMPAIRED};
    return fields;
}

SingleJobData build_job(int n)
{
    SingleJobData job;
    // at() needs n to be a valid video row. The other lists use value(), so a shorter list gives
    // an empty string instead.
    job.video_name = G::VIDEO_FILES_LIST.at(n);
    job.video_name_absolute = G::VIDEO_FILES_ABSOLUTE_PATH_LIST.value(n);
    add_files_for_row(audio_track_fields(), job, n);
    add_files_for_row(subtitle_track_fields(), job, n);
    if (G::CHAPTER_FILES_LIST.size() > n) {
        job.chapter_found = true;
        job.chapter_name = G::CHAPTER_FILES_LIST.at(n);
        job.chapter_name_absolute = G::CHAPTER_FILES_ABSOLUTE_PATH_LIST.value(n);
    }
    // The size text is stored with a leading space.
    job.size_before_muxing = QStringLiteral(" ") + G::VIDEO_FILES_SIZE_LIST.value(n);
    // job_number counts from 1, and jobs_in_batch is the total video count; row 0 of 5 videos is
    // job 1 of 5.
    job.job_number = n + 1;
    job.jobs_in_batch = G::VIDEO_FILES_LIST.size();
    return job;
}

QList<SingleJobData> build_jobs()
{
    QList<SingleJobData> jobs;
    // The video list's order is kept, so job n+1 comes from row n.
    for (int n = 0; n < G::VIDEO_FILES_LIST.size(); ++n)
        jobs << build_job(n);
    return jobs;
}
