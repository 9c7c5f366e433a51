#pragma once
#include <QString>

// MediaInfo/<lower-case SHA-1 of the full path as UTF-8>.json
QString media_info_file_path(const QString &video_full_path);
