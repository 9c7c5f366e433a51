/*
 * On click, asks for a folder unless a confirmation refuses, and always emits clicked_signal, with
 * an empty path when refused or cancelled.
 */
#include "Widgets/SourceButton.h"
#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"
#include "Widgets/FolderChooser.h"

SourceButton::SourceButton(const QString &chooser_caption, std::function<bool()> confirm, QWidget *parent)
    : DisabledHint<QPushButton>(parent), caption(chooser_caption), confirm_reload(std::move(confirm))
{
    setIcon(GlobalFiles::SelectFolderIcon);
    connect(this, &QPushButton::clicked, this, &SourceButton::open_folder_dialog);
}

void SourceButton::open_folder_dialog()
{
    QString path;
    // The chooser opens unless files are listed, a confirm callback exists and it returns false.
    if (!(is_there_old_files && confirm_reload && !confirm_reload())) {
        path = FolderChooser::choose_folder(this, caption, GlobalSetting::LAST_DIRECTORY_PATH);
        // A blank answer becomes empty; any other is normalised.
        path = path.trimmed().isEmpty() ? QString() : normalise_path(path);
    }
    emit clicked_signal(path);
}
