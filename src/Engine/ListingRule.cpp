/*
 * Lists source files and vets files dropped onto a tab. A folder listing keeps only entries that
 * pass listable_file, sorts the names with sort_names_like_windows, then re-pairs each name with
 * the size measured while listing, so names and sizes stay parallel. A drop is first expanded into
 * full paths by collect_dropped_files, then split_duplicates sets apart those whose file name,
 * ignoring case, is already listed or came earlier in the same drop.
 */
#include "Engine/ListingRule.h"
#include "Startup/SharedFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <stdexcept>

namespace {
// Shared by listings, path lists and drops: a folder never passes, and with no extension list
// (nullopt) every non-empty file does.
bool listable_file(const QFileInfo &info, const std::optional<QStringList> &extensions)
{
    // A vanished file or a broken link reports size 0 and drops out here.
    if (info.isDir() || !info.exists() || info.size() == 0)
        return false;
    return !extensions || extension_matches(info.fileName(), *extensions);
}
} // namespace

ListedFiles list_folder_files_with_sizes(const QString &folder, const std::optional<QStringList> &extensions)
{
    const QFileInfo folder_info(folder);
    // A blank path, a non-folder or an unreadable folder throws rather than giving an empty list,
    // so an empty result from a listing means a folder with no listable files.
    if (folder.trimmed().isEmpty() || !folder_info.isDir() || !folder_info.isReadable())
        throw std::runtime_error(QStringLiteral("Can't list folder %1").arg(folder).toStdString());
    QDir dir(folder);
    // Hidden and system files are included. Folders come back too, but listable_file drops them.
    // No order is asked for because the names are sorted below.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                    QDir::System, QDir::NoSort);
    QStringList names;
    QHash<QString, qint64> size_of;
    names.reserve(entries.size());
    for (const QFileInfo &info : entries) {
        if (listable_file(info, extensions)) {
            names.append(info.fileName());
            // Keyed by name, which is unique within one folder, so each size can be found again
            // for its name after sorting.
            size_of.insert(names.last(), info.size());
        }
    }
    ListedFiles listed;
    listed.names = sort_names_like_windows(names);
    listed.sizes.reserve(listed.names.size());
    for (const QString &name : listed.names)
        listed.sizes.append(size_of.value(name));
    return listed;
}

QStringList list_folder_files(const QString &folder, const std::optional<QStringList> &extensions)
{
    return list_folder_files_with_sizes(folder, extensions).names;
}

QStringList filter_existing_files(const QStringList &paths, const std::optional<QStringList> &extensions)
{
    QStringList kept;
    for (const QString &path : paths) {
        if (listable_file(QFileInfo(path), extensions))
            kept.append(path);
    }
    return kept;
}

QStringList collect_dropped_files(const QStringList &dropped_paths, const std::optional<QStringList> &extensions)
{
    QStringList candidates;
    for (const QString &path : dropped_paths) {
        const QFileInfo info(path);
        if (info.isFile()) {
            if (listable_file(info, extensions))
                candidates.append(QDir::toNativeSeparators(info.absoluteFilePath()));
            continue;
        }
        // Anything that is not a file goes to the folder listing, which throws when the path is no
        // readable folder. Only the folder's own files are taken, since sub-folders fail
        // listable_file.
        const QStringList names = list_folder_files(path, extensions);
        candidates += get_files_names_absolute_list(names, info.absoluteFilePath());
    }
    return candidates;
}

DropResult split_duplicates(const QStringList &listed_names, const QStringList &candidates)
{
    QSet<QString> taken;
    for (const QString &name : listed_names)
        taken.insert(name.toLower());
    DropResult result;
    // Each accepted name joins the taken set. Example: with "A.ass" listed and candidates
    // /x/a.ASS, /y/b.ass and /z/B.ass, the duplicates are a.ASS and B.ass, and only /y/b.ass is
    // accepted.
    for (const QString &path : candidates) {
        const QString name = file_name_of(path);
        if (taken.contains(name.toLower())) {
            result.duplicates.append(name);
            continue;
        }
        taken.insert(name.toLower());
        result.accepted.append(path);
    }
    return result;
}

QString file_name_of(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString folder_of(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

QStringList readable_sizes(const QStringList &paths)
{
    QStringList sizes;
    sizes.reserve(paths.size());
    for (const QString &path : paths) // a file gone meanwhile shows 0.0 B and fails when muxed
        sizes.append(get_readable_filesize(static_cast<double>(QFileInfo(path).size())));
    return sizes;
}

// Formats sizes already measured, such as ListedFiles::sizes, without touching the disk.
QStringList readable_sizes(const QList<qint64> &bytes)
{
    QStringList sizes;
    sizes.reserve(bytes.size());
    for (qint64 size : bytes)
        sizes.append(get_readable_filesize(static_cast<double>(size)));
    return sizes;
}

