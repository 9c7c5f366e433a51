/*
 * Wraps folder listing and dropped-file collection so that a thrown std::exception becomes an
 * empty optional rather than reaching the tab. It also reports duplicate names in a notice that
 * does not block.
 */
#include "Tabs/FileListing.h"
#include "Startup/SharedFunctions.h"
#include "Widgets/InvalidPathDialog.h"
#include "Widgets/WarningDialog.h"

void warn_about_duplicates(QWidget *tab, const QStringList &duplicates)
{
    // Nothing is shown when no name was skipped, so callers can call this after every drop.
    if (duplicates.isEmpty())
        return;
    QString message = QStringLiteral("One or more files have the same name with the old files will be skipped:");
    for (const QString &name : duplicates)
        message += QLatin1Char('\n') + name;
    // Without a tab the warning gets no parent window.
    auto *warning = new WarningDialog(QStringLiteral("Duplicate files names"), message, tab ? tab->window() : nullptr);
    warning->execute_wth_no_block();
}

std::optional<FolderListing> list_folder_or_warn(const QString &folder, const std::optional<QStringList> &extensions)
{
    try {
        const ListedFiles listed = list_folder_files_with_sizes(folder, extensions);
        return FolderListing{listed.names, get_files_names_absolute_list(listed.names, folder),
                             readable_sizes(listed.sizes)};
    } catch (const std::exception &) {
        InvalidPathDialog dialog;
        dialog.execute();
        return std::nullopt;
    }
}

std::optional<DropResult> take_dropped_files(const QStringList &dropped_paths,
                                             const std::optional<QStringList> &extensions,
                                             const QStringList &listed_names)
{
    try {
        return split_duplicates(listed_names, collect_dropped_files(dropped_paths, extensions));
    } catch (const std::exception &e) {
        write_to_log_file(QStringLiteral("Drop ignored: %1").arg(QString::fromLocal8Bit(e.what())));
        return std::nullopt;
    }
}
