/*
 * Implements the video source tab. It takes a folder or dropped files, lists them in the table
 * with tick boxes, and publishes the ticked ones into the global video lists. Files arrive through
 * update_folder_path (button or finished edit), check_extension_changes or a drop. Each of these
 * refills the parallel lists of names, absolute paths, sizes and ticks, which stay aligned so that
 * row i of the table is entry i of each. show_files_list then redraws the table, and
 * update_other_classes_variables pushes the state to the globals and to the source widgets. Media
 * info for new files is loaded through a modal dialog.
 */
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Startup/DefaultOptions.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/FileListing.h"
#include "Tabs/VideoTab/Widgets/LoadingVideosInfoDialog.h"
#include "Tabs/VideoTab/Widgets/VideoDefaultDurationFPSComboBox.h"
#include "Tabs/VideoTab/Widgets/VideoInfoButton.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Tabs/VideoTab/Widgets/VideoTable.h"
#include "Widgets/InvalidPathDialog.h"

#include <QSet>
#include <stdexcept>

namespace {
void generate_media_info(const QStringList &videos)
{
    // No dialog opens when there is nothing to load.
    if (videos.isEmpty())
        return;
    LoadingVideosInfoDialog dialog(videos);
    dialog.execute();
}

// Keeps first-seen order with no repeats: files in folders A, B, A give A, B.
QStringList distinct_folders(const QStringList &paths)
{
    QStringList folders;
    for (const QString &path : paths) {
        const QString folder = folder_of(path);
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}
} // namespace

VideoSelectionSetting::VideoSelectionSetting(QWidget *parent) : GlobalSetting(parent)
{
    video_source_label = new QLabel(QStringLiteral("Video Source Folder:"));
    video_source_lineEdit = new VideoSourceLineEdit;
    video_clear_button = new VideoClearButton;
    video_source_button = new VideoSourceButton;
    video_extensions_label = new QLabel(QStringLiteral("Video Extension:"));
    video_extensions_comboBox = new VideoExtensionsCheckableComboBox;
    video_default_duration_fps_label = new QLabel(QStringLiteral("Default Duration/FPS:"));
    video_default_duration_fps_comboBox = new VideoDefaultDurationFPSComboBox;
    video_info_button = new VideoInfoButton;
    table = new VideoTable;
    // Remembered so check_extension_changes can tell whether the choice really changed.
    current_video_extensions = video_extensions_comboBox->currentData();
    main_layout = new QGridLayout(this);
    setup_layouts();
    connect_signals();
}

VideoSelectionSetting::~VideoSelectionSetting()
{
    // Hiding the children on the way out moves the focus, and a focused line edit then
    // finishes its edit: nothing may reach this half-destroyed tab any more.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void VideoSelectionSetting::setup_layouts()
{
    main_layout->addWidget(video_source_label, 0, 0);
    // The line edit spans 80 columns, leaving columns 81 and 82 for the two buttons. The table's
    // -1 span reaches the grid's right edge.
    main_layout->addWidget(video_source_lineEdit, 0, 1, 1, 80);
    main_layout->addWidget(video_clear_button, 0, 81);
    main_layout->addWidget(video_source_button, 0, 82);
    main_layout->addWidget(video_extensions_label, 1, 0);
    main_layout->addWidget(video_extensions_comboBox, 1, 1);
    main_layout->addWidget(video_default_duration_fps_label, 1, 2);
    main_layout->addWidget(video_default_duration_fps_comboBox, 1, 3);
    main_layout->addWidget(video_info_button, 1, 4, 1, -1, Qt::AlignRight);
    main_layout->addWidget(table, 2, 0, 1, -1);
}

void VideoSelectionSetting::connect_signals()
{
    connect(video_source_button, &VideoSourceButton::clicked_signal, this, &VideoSelectionSetting::update_folder_path);
    // The connection is kept so set_editing_enabled can cut it and make it again.
    edit_finished_connection = connect(video_source_lineEdit, &VideoSourceLineEdit::edit_finished_signal, this,
                                       &VideoSelectionSetting::update_folder_path);
    connect(video_source_lineEdit, &VideoSourceLineEdit::set_is_drag_and_drop_signal, this,
            &VideoSelectionSetting::update_is_drag_and_drop);
    connect(video_clear_button, &VideoClearButton::clear_files_signal, this, &VideoSelectionSetting::clear_files);
    connect(video_extensions_comboBox, &VideoExtensionsCheckableComboBox::close_list, this,
            &VideoSelectionSetting::check_extension_changes);
    connect(table, &VideoTable::drop_folder_and_files_signal, this,
            &VideoSelectionSetting::update_files_with_drag_and_drop);
    connect(table, &VideoTable::update_checked_video_signal, this, &VideoSelectionSetting::update_checked_video);
    connect(table, &VideoTable::update_unchecked_video_signal, this, &VideoSelectionSetting::update_unchecked_video);
    connect(this, &VideoSelectionSetting::tab_clicked_signal, this, &VideoSelectionSetting::tab_clicked);
}

void VideoSelectionSetting::show_drag_and_drop_text()
{
    video_source_lineEdit->set_text_without_check(drag_and_dropped_text);
}

// An empty path in drop mode puts the drop text back instead of leaving the field blank. A listing
// that fails leaves the lists and the table untouched.
void VideoSelectionSetting::update_folder_path(const QString &new_path)
{
    if (!new_path.isEmpty()) {
        video_source_lineEdit->set_text_without_check(new_path);
        if (update_files_lists(new_path))
            show_files_list();
    } else if (is_drag_and_drop) {
        show_drag_and_drop_text();
    }
}

// Three cases. A non-empty folder replaces every list with its listing and ticks each file. An
// empty folder in drop mode filters the dropped paths again with the current extensions. Otherwise
// the field is cleared and false is returned. For example, a folder with 3 matching files gives
// three true ticks.
bool VideoSelectionSetting::update_files_lists(const QString &new_folder)
{
    if (!new_folder.trimmed().isEmpty()) {
        const std::optional<FolderListing> listed =
            list_folder_or_warn(new_folder, video_extensions_comboBox->currentData());
        // A failed listing returns before any list is touched.
        if (!listed)
            return false;
        is_drag_and_drop = false;
        folder_path = new_folder;
        folders_paths = QStringList{normalise_path(new_folder)};
        files_names_list = listed->names;
        files_names_absolute_list = listed->paths;
        files_names_absolute_list_with_dropped_files = listed->paths;
        files_size_list = listed->sizes;
        files_names_checked_list = QList<bool>();
        for (int i = 0; i < files_names_list.size(); ++i)
            files_names_checked_list.append(true);
        generate_media_info(files_names_absolute_list);
        return true;
    }
    if (is_drag_and_drop) {
        // The filter runs on the full dropped list, so extensions chosen again later can bring
        // back files an earlier filter left out.
        const QStringList kept = filter_existing_files(files_names_absolute_list_with_dropped_files,
                                                       video_extensions_comboBox->currentData());
        folder_path.clear();
        files_names_absolute_list = kept;
        files_names_absolute_list_with_dropped_files = kept;
        files_names_list.clear();
        for (const QString &path : kept)
            files_names_list.append(file_name_of(path));
        folders_paths = distinct_folders(kept);
        files_size_list = readable_sizes(kept);
        files_names_checked_list = QList<bool>();
        for (int i = 0; i < kept.size(); ++i)
            files_names_checked_list.append(true);
        show_drag_and_drop_text();
        generate_media_info(files_names_absolute_list);
        return true;
    }
    video_source_lineEdit->set_text_without_check(QString());
    return false;
}

void VideoSelectionSetting::show_files_list()
{
    table->show_files_list(files_names_list, files_names_checked_list, files_size_list);
    update_other_classes_variables();
}

// Only ticked rows reach the globals. value(i) yields an empty string if a list is shorter than
// the names. mkv_only stays true when nothing is ticked.
void VideoSelectionSetting::update_ticked_videos()
{
    QStringList names, sizes, paths;
    bool mkv_only = true;
    for (int i = 0; i < files_names_list.size(); ++i) {
        if (!files_names_checked_list.value(i))
            continue;
        names.append(files_names_list.at(i));
        sizes.append(files_size_list.value(i));
        paths.append(files_names_absolute_list.value(i));
        if (!extension_matches(files_names_list.at(i), {QStringLiteral("mkv")}))
            mkv_only = false;
    }
    VIDEO_FILES_LIST = names;
    VIDEO_FILES_SIZE_LIST = sizes;
    VIDEO_FILES_ABSOLUTE_PATH_LIST = paths;
    VIDEO_SOURCE_MKV_ONLY = mkv_only;
}

void VideoSelectionSetting::update_other_classes_variables()
{
    // Only a real folder updates the last directory; dropped files never do.
    if (!folder_path.trimmed().isEmpty() && !is_drag_and_drop)
        LAST_DIRECTORY_PATH = folder_path;
    update_ticked_videos();
    VIDEO_SOURCE_PATHS = folders_paths;
    // The widgets get told whether the tab holds files, and get the current folder and file names.
    const bool old_files = !files_names_list.isEmpty();
    video_source_button->is_there_old_files = old_files;
    video_source_lineEdit->is_there_old_files = old_files;
    video_extensions_comboBox->set_is_there_old_file(old_files);
    video_clear_button->is_there_old_files = old_files;
    video_source_lineEdit->current_folder_path = folder_path;
    video_source_lineEdit->is_drag_and_drop = is_drag_and_drop;
    video_extensions_comboBox->set_current_folder_path(folder_path);
    video_extensions_comboBox->set_current_files_list(files_names_list);
}

// After a tick change, VIDEO_SOURCE_PATHS holds only the folders of ticked files, whereas
// update_other_classes_variables publishes every folder.
void VideoSelectionSetting::update_checked_video(int row)
{
    if (row < files_names_checked_list.size())
        files_names_checked_list[row] = true;
    update_ticked_videos();
    VIDEO_SOURCE_PATHS = distinct_folders(VIDEO_FILES_ABSOLUTE_PATH_LIST);
}

void VideoSelectionSetting::update_unchecked_video(int row)
{
    if (row < files_names_checked_list.size())
        files_names_checked_list[row] = false;
    update_ticked_videos();
    VIDEO_SOURCE_PATHS = distinct_folders(VIDEO_FILES_ABSOLUTE_PATH_LIST);
}

void VideoSelectionSetting::check_extension_changes(const QStringList &new_extensions)
{
    // An unchanged extension set does nothing. A changed one relists the folder or filters the
    // drops again.
    if (new_extensions == current_video_extensions)
        return;
    current_video_extensions = new_extensions;
    if (update_files_lists(folder_path))
        show_files_list();
}

// Every list and the drop mode are reset; show_files_list then publishes the empty state to the
// table and globals.
void VideoSelectionSetting::clear_files()
{
    folder_path.clear();
    folders_paths.clear();
    files_names_list.clear();
    files_names_absolute_list.clear();
    files_size_list.clear();
    files_names_checked_list.clear();
    files_names_absolute_list_with_dropped_files.clear();
    video_source_lineEdit->set_text_without_check(QString());
    is_drag_and_drop = false;
    show_files_list();
}

// The current names are passed in to catch duplicates. Accepted files are appended and ticked, and
// each new folder is added once. Media info is loaded for the new files only, and any duplicates
// are reported last.
void VideoSelectionSetting::update_files_with_drag_and_drop(const QStringList &paths)
{
    const std::optional<DropResult> drop =
        take_dropped_files(paths, video_extensions_comboBox->currentData(), files_names_list);
    if (!drop)
        return;
    for (const QString &path : drop->accepted) {
        files_names_list.append(file_name_of(path));
        const QString folder = folder_of(path);
        if (!folders_paths.contains(folder))
            folders_paths.append(folder);
        files_names_checked_list.append(true);
    }
    show_drag_and_drop_text();
    is_drag_and_drop = true;
    // Clearing the folder makes a later relist take the drop branch of update_files_lists.
    folder_path.clear();
    files_names_absolute_list_with_dropped_files += drop->accepted;
    files_names_absolute_list += drop->accepted;
    files_size_list += readable_sizes(drop->accepted);
    show_files_list();
    generate_media_info(drop->accepted);
    warn_about_duplicates(this, drop->duplicates);
}

void VideoSelectionSetting::set_editing_enabled(bool enabled)
{
    // The connection is made again only when the stored one does not report itself connected, so
    // enabling twice does not add a second one.
    if (enabled && !edit_finished_connection)
        edit_finished_connection = connect(video_source_lineEdit, &VideoSourceLineEdit::edit_finished_signal, this,
                                           &VideoSelectionSetting::update_folder_path);
    if (!enabled)
        disconnect(edit_finished_connection);
    video_extensions_comboBox->setEnabled(enabled);
    video_source_lineEdit->setEnabled(enabled);
    video_source_button->setEnabled(enabled);
    video_clear_button->setEnabled(enabled);
    video_default_duration_fps_comboBox->setEnabled(enabled);
    // Drops and tick changes are blocked as well, so the lists cannot change while editing is off.
    table->setAcceptDrops(enabled);
    table->set_ticks_editable(enabled);
}

void VideoSelectionSetting::tab_clicked()
{
    // Editing is allowed only while the job queue is empty.
    set_editing_enabled(JOB_QUEUE_EMPTY);
}

void VideoSelectionSetting::set_default_directory()
{
    // The path goes through the line edit's own check rather than straight to update_folder_path.
    video_source_lineEdit->setText(DefaultOptions::Default_Video_Directory);
    video_source_lineEdit->check_new_path();
}
