/*
 * Keeps the Attachments tab's file list, taken from a folder or from drops, with a tick for each
 * file, and mirrors it into GlobalSetting's ATTACHMENT_* globals and the source widgets. Folder
 * paths from the button or line edit, and drops from the table, rebuild the index-aligned lists of
 * names, absolute paths, size strings and ticks. They then recompute the total size label and
 * redraw the table, which also copies the lists to the globals. Tick changes come back from the
 * table by absolute path and adjust the total one file at a time. Unticking the group box clears
 * everything, and editing is locked while the job queue is not empty.
 */
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Startup/DefaultOptions.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentSourceWidgets.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentTable.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentsTotalSizeValueLabel.h"
#include "Tabs/AttachmentTab/Widgets/DiscardOldAttachmentsCheckBox.h"
#include "Tabs/FileListing.h"
#include "Widgets/InvalidPathDialog.h"

#include <QFileInfo>
#include <stdexcept>

AttachmentSelectionSetting::AttachmentSelectionSetting(QWidget *parent) : GlobalSetting(parent)
{
    attachment_options = new QGroupBox(QStringLiteral("Attachments"));
    attachment_options->setCheckable(true);
    // The box starts unticked, so attachments stay off until the user or set_default_directory
    // ticks it.
    attachment_options->setChecked(false);
    attachment_source_label = new QLabel(QStringLiteral("Attachment Source Folder:"));
    attachment_source_lineEdit = new AttachmentSourceLineEdit;
    attachment_clear_button = new AttachmentClearButton;
    attachment_source_button = new AttachmentSourceButton;
    attachment_total_size_label = new QLabel(QStringLiteral("Total Attachment Size:"));
    attachment_total_size_value_label = new AttachmentsTotalSizeValueLabel;
    discard_old_attachments_checkBox = new DiscardOldAttachmentsCheckBox;
    table = new AttachmentTable;
    setup_layouts();
    connect_signals();
}

AttachmentSelectionSetting::~AttachmentSelectionSetting()
{
    // Hiding the children on the way out moves the focus, and a focused line edit then
    // finishes its edit: nothing may reach this half-destroyed tab any more.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void AttachmentSelectionSetting::setup_layouts()
{
    auto *grid = new QGridLayout(attachment_options);
    grid->addWidget(attachment_source_label, 0, 0);
    // The line edit spans 80 columns so the two buttons sit at 81 and 82; a span of -1 runs to the
    // last column.
    grid->addWidget(attachment_source_lineEdit, 0, 1, 1, 80);
    grid->addWidget(attachment_clear_button, 0, 81);
    grid->addWidget(attachment_source_button, 0, 82);
    grid->addWidget(attachment_total_size_label, 1, 0);
    grid->addWidget(attachment_total_size_value_label, 1, 1);
    grid->addWidget(discard_old_attachments_checkBox, 1, 40, 1, -1, Qt::AlignRight);
    grid->addWidget(table, 2, 0, 1, -1);
    auto *main_layout = new QVBoxLayout(this);
    main_layout->addWidget(attachment_options);
}

void AttachmentSelectionSetting::connect_signals()
{
    // The button and the line edit both lead to update_folder_path.
    connect(attachment_source_button, &AttachmentSourceButton::clicked_signal, this,
            &AttachmentSelectionSetting::update_folder_path);
    connect(attachment_source_lineEdit, &AttachmentSourceLineEdit::edit_finished_signal, this,
            &AttachmentSelectionSetting::update_folder_path);
    connect(attachment_source_lineEdit, &AttachmentSourceLineEdit::set_is_drag_and_drop_signal, this,
            &AttachmentSelectionSetting::update_is_drag_and_drop);
    connect(attachment_options, &QGroupBox::toggled, this, &AttachmentSelectionSetting::activate_tab);
    connect(this, &AttachmentSelectionSetting::tab_clicked_signal, this, &AttachmentSelectionSetting::tab_clicked);
    connect(table, &AttachmentTable::update_checked_attachment_signal, this,
            &AttachmentSelectionSetting::update_checked_attachment);
    connect(table, &AttachmentTable::update_unchecked_attachment_signal, this,
            &AttachmentSelectionSetting::update_unchecked_attachment);
    connect(table, &AttachmentTable::drop_folder_and_files_signal, this,
            &AttachmentSelectionSetting::update_files_with_drag_and_drop);
    connect(attachment_clear_button, &AttachmentClearButton::clear_files_signal, this,
            &AttachmentSelectionSetting::clear_files);
}

// An empty path in drop mode puts the drop placeholder back into the line edit. A folder that
// cannot be listed leaves the old lists as they were.
void AttachmentSelectionSetting::update_folder_path(const QString &new_path)
{
    if (!new_path.isEmpty()) {
        attachment_source_lineEdit->set_text_without_check(new_path);
        if (update_files_lists(new_path)) {
            update_total_size();
            show_files_list();
        }
    } else if (is_drag_and_drop) {
        attachment_source_lineEdit->set_text_without_check(drag_and_dropped_text);
    }
}

bool AttachmentSelectionSetting::update_files_lists(const QString &new_folder)
{
    // When no listing comes back, nothing changes. Otherwise drop mode ends, all four lists are
    // replaced together, and every file starts ticked.
    const std::optional<FolderListing> listed = list_folder_or_warn(new_folder, std::nullopt);
    if (!listed)
        return false;
    is_drag_and_drop = false;
    folder_path = new_folder;
    files_names_list = listed->names;
    files_names_absolute_list = listed->paths;
    files_size_list = listed->sizes;
    files_checked_list = QList<bool>();
    for (int i = 0; i < files_names_list.size(); ++i)
        files_checked_list.append(true);
    return true;
}

// The total is read from disk through QFileInfo, not from the size strings; value(i) gives false
// past the end of the tick list.
void AttachmentSelectionSetting::update_total_size()
{
    qint64 total = 0;
    for (int i = 0; i < files_names_absolute_list.size(); ++i) {
        if (files_checked_list.value(i))
            total += QFileInfo(files_names_absolute_list.at(i)).size();
    }
    attachment_total_size_value_label->set_total_size(total);
}

void AttachmentSelectionSetting::show_files_list()
{
    table->show_files_list(files_names_list, files_checked_list, files_size_list);
    update_other_classes_variables();
}

void AttachmentSelectionSetting::update_other_classes_variables()
{
    // LAST_DIRECTORY_PATH follows only a real folder, never a blank path or a drop.
    if (!folder_path.trimmed().isEmpty() && !is_drag_and_drop)
        LAST_DIRECTORY_PATH = folder_path;
    ATTACHMENT_FILES_LIST = files_names_list;
    ATTACHMENT_FILES_ABSOLUTE_PATH_LIST = files_names_absolute_list;
    ATTACHMENT_FILES_CHECKING_LIST = files_checked_list;
    attachment_source_lineEdit->current_folder_path = folder_path;
    attachment_source_lineEdit->is_drag_and_drop = is_drag_and_drop;
    attachment_clear_button->is_there_old_files = !files_names_list.isEmpty();
}

void AttachmentSelectionSetting::update_checked_attachment(const QString &path)
{
    // The first entry with this absolute path is used, and an unknown path is ignored; the file's
    // current size on disk is added.
    const int index = files_names_absolute_list.indexOf(path);
    if (index < 0)
        return;
    files_checked_list[index] = true;
    attachment_total_size_value_label->set_total_size(attachment_total_size_value_label->total_size_bytes +
                                                      QFileInfo(path).size());
}

void AttachmentSelectionSetting::update_unchecked_attachment(const QString &path)
{
    const int index = files_names_absolute_list.indexOf(path);
    if (index < 0)
        return;
    files_checked_list[index] = false;
    // qMax keeps the total at or above zero. For example, 100 bytes counted with a file now 150
    // bytes gives 0, not -50.
    attachment_total_size_value_label->set_total_size(
        qMax<qint64>(0, attachment_total_size_value_label->total_size_bytes - QFileInfo(path).size()));
}

// The table and the globals are left alone; callers follow with show_files_list or clear them
// themselves.
void AttachmentSelectionSetting::forget_files()
{
    folder_path.clear();
    files_names_list.clear();
    files_names_absolute_list.clear();
    files_size_list.clear();
    files_checked_list.clear();
    is_drag_and_drop = false;
    attachment_source_lineEdit->set_text_without_check(QString());
}

void AttachmentSelectionSetting::clear_files()
{
    forget_files();
    update_total_size();
    show_files_list();
}

// Drops add to the current list instead of replacing it, and the existing names are passed in so
// duplicates can be kept out. folder_path is cleared, so LAST_DIRECTORY_PATH is not updated.
// Duplicates are warned about only after the list is shown.
void AttachmentSelectionSetting::update_files_with_drag_and_drop(const QStringList &paths)
{
    const std::optional<DropResult> drop = take_dropped_files(paths, std::nullopt, files_names_list);
    if (!drop)
        return;
    for (const QString &path : drop->accepted) {
        files_names_list.append(file_name_of(path));
        files_checked_list.append(true);
    }
    attachment_source_lineEdit->set_text_without_check(drag_and_dropped_text);
    is_drag_and_drop = true;
    folder_path.clear();
    files_names_absolute_list += drop->accepted;
    files_size_list += readable_sizes(drop->accepted);
    update_total_size();
    show_files_list();
    warn_about_duplicates(this, drop->duplicates);
}

// Switching off clears the lists, table, label, check box, widget state and globals. The
// activation signal goes out before ATTACHMENT_ENABLED changes in both directions.
void AttachmentSelectionSetting::activate_tab(bool on)
{
    if (!on) {
        table->clear_table();
        forget_files();
        attachment_total_size_value_label->set_total_size(0);
        discard_old_attachments_checkBox->setChecked(false);
        attachment_source_lineEdit->is_drag_and_drop = false;
        attachment_source_lineEdit->current_folder_path.clear();
        attachment_clear_button->is_there_old_files = false;
        ATTACHMENT_FILES_LIST.clear();
        ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.clear();
        ATTACHMENT_FILES_CHECKING_LIST.clear();
        ATTACHMENT_DISCARD_OLD = false;
    }
    emit activation_signal(on);
    ATTACHMENT_ENABLED = on;
}

void AttachmentSelectionSetting::set_editing_enabled(bool enabled)
{
    attachment_source_lineEdit->setEnabled(enabled);
    attachment_source_button->setEnabled(enabled);
    discard_old_attachments_checkBox->setEnabled(enabled);
    attachment_clear_button->setEnabled(enabled);
    table->setAcceptDrops(enabled);
    if (!enabled) {
        // A box that is no longer checkable can't be toggled, so the tab's on or off state is
        // frozen while editing is locked.
        attachment_options->setCheckable(false);
        return;
    }
    // Making the box checkable ticks it, which runs the activation: decide by the state before.
    const bool was_enabled = ATTACHMENT_ENABLED;
    attachment_options->setCheckable(true);
    if (was_enabled) {
        attachment_options->setChecked(true);
    } else {
        // Making the box checkable ticks it; untick so an inactive tab starts clean.
        attachment_options->setChecked(true);
        ATTACHMENT_ENABLED = false;
        attachment_options->setChecked(false);
    }
}

void AttachmentSelectionSetting::tab_clicked()
{
    // Editing is allowed only while the job queue is empty.
    set_editing_enabled(JOB_QUEUE_EMPTY);
}

void AttachmentSelectionSetting::set_default_directory()
{
    attachment_source_lineEdit->setText(DefaultOptions::Default_Attachment_Directory);
    attachment_source_lineEdit->check_new_path();
    // A default folder that lists files switches attachments on, so that the first showing
    // of the tab keeps them and every output gets them.
    if (!files_names_list.isEmpty())
        attachment_options->setChecked(true);
}
