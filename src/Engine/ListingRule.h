#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The listing rule of the source tabs: entries in natural order, folders and
// empty files left out, and (when extensions are given) only matching names.
// Throws std::runtime_error when the folder cannot be listed.
QStringList list_folder_files(const QString &folder, const std::optional<QStringList> &extensions);

struct ListedFiles {
    QStringList names;
    QList<qint64> sizes; // parallel, in bytes, measured while listing
};
ListedFiles list_folder_files_with_sizes(const QString &folder, const std::optional<QStringList> &extensions);

// Keeps the non-empty, matching files of a list of full paths, in order.
QStringList filter_existing_files(const QStringList &paths, const std::optional<QStringList> &extensions);

// Full paths a drop contributes: matching non-empty files as they are, each folder's
// listing in natural order. Files that do not match are passed over. Throws when a
// dropped path is neither a file nor a folder that can be listed.
QStringList collect_dropped_files(const QStringList &dropped_paths, const std::optional<QStringList> &extensions);

struct DropResult {
    QStringList accepted; // full paths, in drop order
    QStringList duplicates; // names that clash with a listed name or an earlier candidate
};

// Name clashes are decided without regard to case.
DropResult split_duplicates(const QStringList &listed_names, const QStringList &candidates);

QString file_name_of(const QString &path);
QString folder_of(const QString &path);

// Readable sizes of files, in order.
QStringList readable_sizes(const QStringList &paths);
QStringList readable_sizes(const QList<qint64> &bytes);
