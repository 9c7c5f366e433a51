#pragma once
#include <QString>

// mkvmerge's identification of one video, its standard output written into a
// file created empty. Waits for the tool; its exit code is not examined.
// Returns false when the tool could not give an answer at all: the video is
// gone, the tool could not be started or crashed, or the output file could not
// be written. `failure` then says which, in words a user can act on.
bool identify_video(const QString &video_path, const QString &output_file_path, QString *failure = nullptr);

// How a tool that did not exit normally ended, e.g. "mkvmerge crashed (signal 11)".
QString abnormal_end_text(const QString &tool, int signal_number);
// "mkvmerge could not be started (looked for it at …): reason".
QString failed_start_text(const QString &tool, const QString &program, const QString &reason);
