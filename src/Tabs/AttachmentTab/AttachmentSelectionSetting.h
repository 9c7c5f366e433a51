/*
 * Declares the Attachments tab; its four file lists run in parallel, with one entry per file at
 * the same index.
 */
#pragma once
#include "Tabs/GlobalSetting.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QVBoxLayout>

// Forward declarations are enough, since only pointers to these widgets are held.
class AttachmentSourceLineEdit;
class AttachmentSourceButton;
class AttachmentClearButton;
class AttachmentsTotalSizeValueLabel;
class DiscardOldAttachmentsCheckBox;
class AttachmentTable;

// The Attachments tab: files attached to every output while its group box is ticked.
class AttachmentSelectionSetting : public GlobalSetting
{
    Q_OBJECT
public:
    explicit AttachmentSelectionSetting(QWidget *parent = nullptr);
    ~AttachmentSelectionSetting() override;
    void set_default_directory();

    QString folder_path;
    // Placeholder shown in the source line edit while the list came from drops.
    const QString drag_and_dropped_text = QStringLiteral("[Drag & Drop Files]");
    // True while the list came from drops; folder_path is empty then.
    bool is_drag_and_drop = false;
    QStringList files_names_list;
    QStringList files_names_absolute_list;
    // Display strings only; totals are recomputed from disk instead.
    QStringList files_size_list;
    // A false entry leaves that file out of the total.
    QList<bool> files_checked_list;

    // Checkable group box whose tick switches attachments on.
    QGroupBox *attachment_options;
    QLabel *attachment_source_label;
    AttachmentSourceLineEdit *attachment_source_lineEdit;
    AttachmentClearButton *attachment_clear_button;
    AttachmentSourceButton *attachment_source_button;
    QLabel *attachment_total_size_label;
    AttachmentsTotalSizeValueLabel *attachment_total_size_value_label;
    DiscardOldAttachmentsCheckBox *discard_old_attachments_checkBox;
    AttachmentTable *table;

signals:
    void tab_clicked_signal();
    void activation_signal(bool state);

private:
    void setup_layouts();
    void connect_signals();
    void update_folder_path(const QString &new_path);
    void update_is_drag_and_drop(bool new_state) { is_drag_and_drop = new_state; }
    bool update_files_lists(const QString &new_folder);
    void update_total_size();
    void show_files_list();
    void update_other_classes_variables();
    void update_checked_attachment(const QString &path);
    void update_unchecked_attachment(const QString &path);
    void clear_files();
    void update_files_with_drag_and_drop(const QStringList &paths);
    void activate_tab(bool on);
    void tab_clicked();
    void set_editing_enabled(bool enabled);
    void forget_files();
};
