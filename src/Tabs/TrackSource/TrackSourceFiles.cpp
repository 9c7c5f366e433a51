/*
 * Keeps a source tab's files: its folder path, file names, absolute paths and the paths gathered
 * by drag and drop. A new folder, a typed path or changed extensions go through
 * update_files_lists, while dropped files go through update_files_with_drag_and_drop. Both then
 * reach show_files_list, which pushes the lists into the kind's maps and the source widgets before
 * the match tables redraw. A dropped list has no folder, so folder_path is cleared and the line
 * edit shows drag_and_dropped_text. After the match buttons exchange files, the kind's maps hold
 * the new order and sync_files_with_global_files reads it back.
 */
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/FileListing.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/TrackSource/MatchingWidgets.h"
#include "Widgets/CheckableExtensionsComboBox.h"
#include "Widgets/ClearFilesButton.h"
#include "Widgets/InvalidPathDialog.h"
#include "Widgets/SourceButton.h"
#include "Widgets/SourceLineEdit.h"

#include <stdexcept>

// The tab is the QObject parent, so the helper is deleted with the tab.
TrackSourceFiles::TrackSourceFiles(const TrackSourceKind &source_kind, int index, QWidget *tab)
    : QObject(tab), kind(source_kind), tab_index(index), source_tab(tab)
{
    source_lineEdit = kind.make_source_line_edit();
    source_button = kind.make_source_button();
    clear_button = kind.make_clear_button();
    extensions_comboBox = kind.make_extensions();
    match_layout = kind.make_match_layout(tab, tab_index);
    // Holds the extension choice the lists were built from, so check_extension_changes can tell
    // when it changed.
    current_extensions = extensions_comboBox->currentData();
    connect(source_button, &SourceButton::clicked_signal, this, &TrackSourceFiles::update_folder_path);
    connect(source_lineEdit, &SourceLineEdit::edit_finished_signal, this, &TrackSourceFiles::update_folder_path);
    connect(source_lineEdit, &SourceLineEdit::set_is_drag_and_drop_signal, this,
            [this](bool value) { is_drag_and_drop = value; });
    connect(extensions_comboBox, &CheckableExtensionsComboBox::close_list, this,
            &TrackSourceFiles::check_extension_changes);
    connect(match_layout, &MatchLayout::sync_files_with_global_files_after_swap_signal, this,
            &TrackSourceFiles::sync_files_with_global_files);
    connect(match_layout->file_table, &FileMatchingTable::drop_folder_and_files_signal, this,
            &TrackSourceFiles::update_files_with_drag_and_drop);
    connect(clear_button, &ClearFilesButton::clear_files_signal, this, &TrackSourceFiles::clear_files);
}

void TrackSourceFiles::set_default_directory()
{
    source_lineEdit->setText(kind.default_directory());
    source_lineEdit->check_new_path();
}

void TrackSourceFiles::show_drag_and_drop_text()
{
    source_lineEdit->set_text_without_check(drag_and_dropped_text);
}

void TrackSourceFiles::update_folder_path(const QString &new_path)
{
    // An empty path while files were dropped puts the drop text back in place of the cleared
    // field.
    if (!new_path.isEmpty()) {
        source_lineEdit->set_text_without_check(new_path);
        update_files_lists(new_path);
        show_files_list();
    } else if (is_drag_and_drop) {
        show_drag_and_drop_text();
    }
}

// Handles three cases: a non-blank folder is listed again; a blank folder with dropped files
// filters those files again against the chosen extensions; anything else clears the folder.
// Returns whether there are lists to show.
bool TrackSourceFiles::update_files_lists(const QString &new_folder)
{
    if (!new_folder.trimmed().isEmpty()) {
        is_drag_and_drop = false;
        folder_path = new_folder;
        const std::optional<FolderListing> listed =
            list_folder_or_warn(new_folder, extensions_comboBox->currentData());
        // On failure the old name lists stay, but folder_path already holds the new folder.
        if (!listed)
            return false;
        files_names_list = listed->names;
        files_names_absolute_list = listed->paths;
        // The dropped-files list restarts from the folder's paths, so later drops extend it.
        files_names_absolute_list_with_dropped_files = files_names_absolute_list;
        return true;
    }
    if (is_drag_and_drop) {
        folder_path.clear();
        // Keeps only the dropped paths that filter_existing_files lets through for the current
        // extensions, then rebuilds the names from them.
        const QStringList kept =
            filter_existing_files(files_names_absolute_list_with_dropped_files, extensions_comboBox->currentData());
        files_names_absolute_list = kept;
        files_names_absolute_list_with_dropped_files = kept;
        files_names_list.clear();
        for (const QString &path : kept)
            files_names_list.append(file_name_of(path));
        show_drag_and_drop_text();
        return true;
    }
    // Neither a folder nor dropped files: the field and folder are cleared and false is returned.
    source_lineEdit->set_text_without_check(QString());
    folder_path.clear();
    return false;
}

void TrackSourceFiles::update_other_classes_variables()
{
    // Only a real folder, not a drop, becomes the last directory used.
    if (!folder_path.trimmed().isEmpty() && !is_drag_and_drop)
        GlobalSetting::LAST_DIRECTORY_PATH = folder_path;
    const bool has_files = !files_names_list.isEmpty();
    // When the kind keeps an enabled map, a tab counts as enabled exactly when it has files.
    if (kind.tab_enabled)
        (*kind.tab_enabled)[tab_index] = has_files;
    kind.files(tab_index) = files_names_list;
    kind.paths(tab_index) = files_names_absolute_list;
    // Every source widget learns whether files are loaded and which folder and list are current,
    // so its own handling matches this state.
    source_button->is_there_old_files = has_files;
    source_lineEdit->is_there_old_files = has_files;
    extensions_comboBox->set_is_there_old_file(has_files);
    clear_button->is_there_old_files = has_files;
    source_lineEdit->current_folder_path = folder_path;
    source_lineEdit->is_drag_and_drop = is_drag_and_drop;
    extensions_comboBox->set_current_folder_path(folder_path);
    extensions_comboBox->set_current_files_list(files_names_list);
    emit is_there_old_files_signal(has_files);
}

void TrackSourceFiles::show_files_list()
{
    update_other_classes_variables();
    match_layout->show_files();
}

void TrackSourceFiles::sync_files_with_global_files()
{
    // The kind's maps come first here because the exchange was written there; the widgets are then
    // brought in line.
    files_names_list = kind.files_of(tab_index);
    files_names_absolute_list = kind.paths_of(tab_index);
    update_other_classes_variables();
}

void TrackSourceFiles::show_video_files_list()
{
    match_layout->show_video_files();
}

void TrackSourceFiles::check_extension_changes(const QStringList &new_extensions)
{
    // An unchanged extension choice returns without listing again.
    if (new_extensions == current_extensions)
        return;
    current_extensions = new_extensions;
    // With an empty folder_path and dropped files, this filters the drops again instead of listing
    // a folder.
    update_files_lists(folder_path);
    show_files_list();
}

void TrackSourceFiles::forget_files()
{
    folder_path.clear();
    files_names_list.clear();
    files_names_absolute_list.clear();
    files_names_absolute_list_with_dropped_files.clear();
    is_drag_and_drop = false;
    source_lineEdit->is_drag_and_drop = false;
    source_lineEdit->set_text_without_check(QString());
}

void TrackSourceFiles::clear_files()
{
    // Clears everything and then pushes the empty lists out, which also marks the tab as having no
    // files.
    forget_files();
    show_files_list();
}

void TrackSourceFiles::update_files_with_drag_and_drop(const QStringList &paths)
{
    // The current names are passed so take_dropped_files can separate duplicates; no result means
    // nothing is taken.
    const std::optional<DropResult> drop =
        take_dropped_files(paths, extensions_comboBox->currentData(), files_names_list);
    if (!drop)
        return;
    for (const QString &path : drop->accepted)
        files_names_list.append(file_name_of(path));
    show_drag_and_drop_text();
    is_drag_and_drop = true;
    folder_path.clear();
    // Accepted paths are added to both path lists, so a later filter with blank folder starts from
    // all drops.
    files_names_absolute_list_with_dropped_files += drop->accepted;
    files_names_absolute_list += drop->accepted;
    show_files_list();
    // The duplicate warning comes after the lists are updated, so the tables already show the
    // accepted files.
    warn_about_duplicates(source_tab, drop->duplicates);
}

void TrackSourceFiles::set_editing_enabled(bool enabled)
{
    source_lineEdit->setEnabled(enabled);
    source_button->setEnabled(enabled);
    extensions_comboBox->setEnabled(enabled);
    clear_button->setEnabled(enabled);
    if (enabled)
        match_layout->enable_editable_widgets();
    else
        match_layout->disable_editable_widgets();
}

void TrackSourceFiles::mouse_pressed_on_tab(Qt::MouseButtons buttons)
{
    // The comparisons are exact, so a press holding several buttons does neither.
    if (buttons == Qt::RightButton)
        match_layout->clear_selection();
    // A left or right click while the field is empty shows folder_path again.
    if ((buttons == Qt::LeftButton || buttons == Qt::RightButton) && source_lineEdit->text().isEmpty())
        source_lineEdit->set_text_without_check(folder_path);
}
