/*
 * Builds uniform views of a job's external audio and subtitle tracks, and of the matching mux
 * settings, so the code that writes options handles both kinds in one path. Each function reads
 * the job or GlobalState and fills one struct by position.
 */
#include "Tabs/MuxSetting/Widgets/TrackKindSettings.h"
#include "Engine/GlobalState.h"

// Enabled only when the audio tab is enabled and the job found audio. Audio has no character sets,
// so the flag is false and the list empty.
ExternalTracks job_audios(const SingleJobData &job)
{
    return {GlobalState::AUDIO_ENABLED && job.audio_found, job.audio_name_absolute, job.audio_language,
            job.audio_track_name, job.audio_delay, job.audio_set_default, job.audio_set_forced, job.audio_set_at_top,
            job.audio_set_original, job.audio_set_commentary, job.audio_set_hearing_impaired, false, {}};
}

// Subtitles carry the job's per-file character sets, with the flag set so "--sub-charset" can be
// written.
ExternalTracks job_subtitles(const SingleJobData &job)
{
    return {GlobalState::SUBTITLE_ENABLED && job.subtitle_found, job.subtitle_name_absolute, job.subtitle_language,
            job.subtitle_track_name, job.subtitle_delay, job.subtitle_set_default, job.subtitle_set_forced,
            job.subtitle_set_at_top, job.subtitle_set_original, job.subtitle_set_commentary,
            job.subtitle_set_hearing_impaired, true, job.subtitle_character_set};
}

// The option names are passed as strings so the shared code writes the right mkvmerge switch for
// each kind.
MuxKindSettings audio_mux_settings()
{
    using G = GlobalState;
    return {G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED, G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS,
            G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES, G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED,
            G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED, G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK,
            QStringLiteral("--no-audio"), QStringLiteral("--audio-tracks"), G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE,
            G::MUX_SETTING_NAME_OWN_AUDIOS_NAME};
}

MuxKindSettings subtitle_mux_settings()
{
    using G = GlobalState;
    return {G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED, G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS,
            G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES, G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED,
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED, G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK,
            QStringLiteral("--no-subtitles"), QStringLiteral("--subtitle-tracks"),
            G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE, G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME};
}
