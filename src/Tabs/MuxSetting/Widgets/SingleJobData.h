#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One queued video and everything that goes with it.
struct SingleJobData {
    QString video_name;
    QString video_name_with_spaces = QStringLiteral("  ");
    QString video_name_displayed;
    QString video_name_absolute;

    bool subtitle_found = false;
    QStringList subtitle_name;
    QStringList subtitle_name_absolute;
    QStringList subtitle_language;
    QStringList subtitle_track_name;
    QList<double> subtitle_delay;
    QList<bool> subtitle_set_default;
    QList<bool> subtitle_set_forced;
    QList<bool> subtitle_set_at_top;
    QList<bool> subtitle_set_original;
    QList<bool> subtitle_set_commentary;
    QList<bool> subtitle_set_hearing_impaired;
    QStringList subtitle_character_set; // per file: "Auto" or a fixed character set

    bool audio_found = false;
    QStringList audio_name;
    QStringList audio_name_absolute;
    QStringList audio_language;
    QStringList audio_track_name;
    QList<double> audio_delay;
    QList<bool> audio_set_default;
    QList<bool> audio_set_forced;
    QList<bool> audio_set_at_top;
    QList<bool> audio_set_original;
    QList<bool> audio_set_commentary;
    QList<bool> audio_set_hearing_impaired;

    bool chapter_found = false;
    QString chapter_name;
    QString chapter_name_absolute;

    // The job's place in its batch, from 1, and the batch's size: a title's {n}.
    int job_number = 0;
    int jobs_in_batch = 0;

    int progress = 0;
    QString size_before_muxing = QStringLiteral("0 MB");
    bool done = false;
    bool error_occurred = false;
    bool used_mkvpropedit = false;
    QString muxing_message;
};

// One report of a log reader to the queue.
struct MuxingParams {
    int index = 0;
    int progress = 0;
    bool error = false;
    QString message = QStringLiteral("Muxing Done Successfully");
};
