#pragma once
#include "Engine/ListingRule.h"

class QWidget;

// A folder listed for a tab: names, full paths and readable sizes, parallel.
struct FolderListing {
    QStringList names;
    QStringList paths;
    QStringList sizes;
};
// Lists a chosen folder; when it cannot be listed, says so in the invalid-path dialog.
std::optional<FolderListing> list_folder_or_warn(const QString &folder, const std::optional<QStringList> &extensions);

// What a drop adds to a list of names; a dropped path that is neither a file nor a folder
// that can be listed ends the drop (logged, nothing added).
std::optional<DropResult> take_dropped_files(const QStringList &dropped_paths,
                                             const std::optional<QStringList> &extensions,
                                             const QStringList &listed_names);

// The non-blocking notice after a drop that skipped files of a listed name.
void warn_about_duplicates(QWidget *tab, const QStringList &duplicates);
