/*
 * Decides whether a job's output would land on something the user already has, and cleans up after
 * a failed job. Paths are compared as text first, then by canonical path, then by device and inode
 * from stat. A snapshot of the output is taken before a job runs and compared with the file after
 * a failure. Only a file the job created or changed, and that is none of its inputs, is then
 * deleted.
 */
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"
#include "Startup/SharedFunctions.h"
#include "Engine/GlobalState.h"
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sys/stat.h>

namespace {
// QFile::encodeName gives the path in the local file-system encoding that the POSIX stat call
// expects; any failure, such as a missing file, reads as false.
bool stat_of(const QString &path, struct stat &info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// On Windows names are folded to lower case, so "A.mkv" and "a.mkv" clash there but not on other
// systems.
QString output_name_key(const QString &name)
{
#ifdef Q_OS_WIN
    return name.toLower();
#else
    return name;
#endif
}
} // namespace

QString job_output_file(const SingleJobData &job, const QString &destination_folder)
{
    return get_file_name_absolute_path(change_file_extension_to_mkv(job.video_name), destination_folder);
}

QString job_result_file(const SingleJobData &job, const QString &destination_folder)
{
    return job.used_mkvpropedit ? job.video_name_absolute : job_output_file(job, destination_folder);
}

bool same_file(const QString &a, const QString &b)
{
    if (same_path(a, b))
        return true;
    // canonicalFilePath is empty for a file that does not exist; the emptiness test keeps two
    // missing paths from matching each other.
    const QString canonical_a = QFileInfo(a).canonicalFilePath();
    if (!canonical_a.isEmpty() && canonical_a == QFileInfo(b).canonicalFilePath())
        return true;
    struct stat info_a {
    }, info_b{};
    // A failed stat on either side gives false, so the inode test only ties together two files
    // that both exist.
    return stat_of(a, info_a) && stat_of(b, info_b) && info_a.st_dev == info_b.st_dev && info_a.st_ino == info_b.st_ino;
}

QStringList job_inputs(const SingleJobData &job)
{
    using G = GlobalState;
    QStringList inputs{job.video_name_absolute};
    inputs += job.subtitle_name_absolute;
    inputs += job.audio_name_absolute;
    if (job.chapter_found)
        inputs << job.chapter_name_absolute;
    if (G::ATTACHMENT_ENABLED)
        for (int i = 0; i < G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.size(); ++i)
            if (G::ATTACHMENT_FILES_CHECKING_LIST.value(i))
                inputs << G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.at(i);
    return inputs;
}

QString input_overwritten_by_output(const SingleJobData &job, const QString &destination_folder)
{
    const QString output = job_output_file(job, destination_folder);
    for (const QString &input : job_inputs(job))
        if (same_file(output, input))
            return input;
    return QString();
}

QList<QStringList> output_name_clashes(const QStringList &video_names)
{
    QHash<QString, QStringList> by_output;
    QStringList order;
    for (const QString &name : video_names) {
        // Names are grouped under the output name they would produce; `order` keeps each key's
        // first appearance, so the groups come back in list order.
        const QString key = output_name_key(change_file_extension_to_mkv(name));
        if (!by_output.contains(key))
            order << key;
        by_output[key] << name;
    }
    QList<QStringList> clashes;
    for (const QString &key : order)
        if (by_output.value(key).size() > 1)
            clashes << by_output.value(key);
    return clashes;
}

OutputSnapshot snapshot_output(const QString &path)
{
    OutputSnapshot snapshot;
    struct stat info {
    };
    if (!stat_of(path, info))
        return snapshot;
    const QFileInfo file(path);
    snapshot.existed = true;
    snapshot.size = file.size();
    snapshot.modified = file.lastModified();
    snapshot.inode = info.st_ino;
    return snapshot;
}

bool remove_partial_output(const QString &path, const OutputSnapshot &before, const QStringList &inputs)
{
    const OutputSnapshot now = snapshot_output(path);
    if (!now.existed)
        return false;
    // The file counts as untouched only if it existed before and its size, modification time and
    // inode all still match; a file that is new is never untouched.
    const bool untouched = before.existed && now.size == before.size && now.modified == before.modified &&
                           now.inode == before.inode;
    if (untouched)
        return false;
    // Even a changed file is kept when it is one of the job's inputs.
    for (const QString &input : inputs)
        if (same_file(path, input))
            return false;
    return QFile::remove(path);
}

QString first_few(const QStringList &names, int shown)
{
    // With 7 names and shown 5, the text is five names, one per line, then "and 2 more".
    QStringList lines = names.mid(0, shown);
    if (names.size() > shown)
        lines << QStringLiteral("and %1 more").arg(names.size() - shown);
    return lines.join(QLatin1Char('\n'));
}
