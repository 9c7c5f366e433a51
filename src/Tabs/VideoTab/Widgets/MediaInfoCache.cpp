/*
 * Gives each video path one cache file name, so the worker that writes the file and the tree that
 * reads it meet at the same file.
 */
#include "Tabs/VideoTab/Widgets/MediaInfoCache.h"
#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"

#include <QCryptographicHash>

QString media_info_file_path(const QString &video_full_path)
{
    const QByteArray digest = QCryptographicHash::hash(video_full_path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return get_file_name_absolute_path(QString::fromLatin1(digest) + QStringLiteral(".json"),
                                       GlobalFiles::MediaInfoFolderPath);
}
