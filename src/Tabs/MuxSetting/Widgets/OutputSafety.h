#pragma once
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Rules that keep a run from writing over what the user has: an output that is
// one of its own inputs, two jobs with one output, a file already there, and
// the leftovers of a failed job.

// The new file a job writes into the destination folder.
QString job_output_file(const SingleJobData &job, const QString &destination_folder);

// Where a job's result lives: the video itself after an in-place edit, else its new file.
QString job_result_file(const SingleJobData &job, const QString &destination_folder);

// Whether two paths name one file or folder: the same canonical path, or the
// same device and inode (hard links, symbolic links, "x/.." spellings).
bool same_file(const QString &a, const QString &b);

// Every file a job reads: the video, its subtitles, audios, chapter and the ticked attachments.
QStringList job_inputs(const SingleJobData &job);

// The first input of the job that its output would overwrite, or "".
QString input_overwritten_by_output(const SingleJobData &job, const QString &destination_folder);

// Groups of videos (names as listed) whose outputs would have the same name.
QList<QStringList> output_name_clashes(const QStringList &video_names);

// What an output looked like before its job ran, to tell a partial output
// from a file the tool never touched.
struct OutputSnapshot {
    bool existed = false;
    qint64 size = 0;
    QDateTime modified;
    quint64 inode = 0;
};
OutputSnapshot snapshot_output(const QString &path);
// Removes the output when the failed job created or changed it; never anything else.
// Returns true when a file was removed.
bool remove_partial_output(const QString &path, const OutputSnapshot &before, const QStringList &inputs);

// "2 files", "1 file" and a short list of the first few names, for a question or an error.
QString first_few(const QStringList &names, int shown = 5);
