#pragma once
#include <QString>

// mkvmerge's identification of one video, its standard output written into a
// file created empty. Waits for the tool; its exit code is not examined.
// Returns false only when the output file cannot be created.
bool identify_video(const QString &video_path, const QString &output_file_path);
