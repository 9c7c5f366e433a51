/*
 * The widgets of a default-folder row: a read-only line edit, a clear button that re-emits its
 * click as clear_signal, and a choose button. The choose button asks for a folder starting at
 * GlobalSetting::LAST_DIRECTORY_PATH.
 */
#include "Tabs/SettingTab/DefaultDirectoryWidgets.h"
#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/GlobalSetting.h"
#include "Widgets/FolderChooser.h"

DefaultDirectoryLineEdit::DefaultDirectoryLineEdit(const QString &folder, QWidget *parent) : QLineEdit(folder, parent)
{
    setReadOnly(true);
}

ClearSourceButton::ClearSourceButton(QWidget *parent) : QPushButton(parent)
{
    setIcon(GlobalFiles::NoMarkIcon);
    setToolTip(QStringLiteral("Clear"));
    connect(this, &QPushButton::clicked, this, &ClearSourceButton::clear_signal);
}

DefaultDirectorySourceButton::DefaultDirectorySourceButton(QWidget *parent) : QPushButton(parent)
{
    setIcon(GlobalFiles::SelectFolderIcon);
    connect(this, &QPushButton::clicked, this, &DefaultDirectorySourceButton::open_folder_dialog);
}

void DefaultDirectorySourceButton::open_folder_dialog()
{
    // One caption for every row, as the dialog has always asked.
    const QString folder =
        FolderChooser::choose_folder(this, QStringLiteral("Choose Video Folder"), GlobalSetting::LAST_DIRECTORY_PATH);
    // A cancelled or blank choice emits nothing, so the row keeps its folder; otherwise the path
    // goes through normalise_path first.
    if (folder.trimmed().isEmpty())
        return;
    emit new_directory_signal(normalise_path(folder));
}
