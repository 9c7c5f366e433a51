/*
 * Declares the Videos tab: its source and option widgets, its file table and the state behind
 * them. The listed files are kept as lists read pairwise by position, with their tick states
 * alongside, while folder_path or is_drag_and_drop tells where they came from. The batch code in
 * WindowBatch reads these public members and fills the tab through clear_files,
 * update_files_with_drag_and_drop and the widgets.
 */
#pragma once
#include "Tabs/GlobalSetting.h"

#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QMetaObject>

class VideoSourceLineEdit;
class VideoSourceButton;
class VideoClearButton;
class VideoExtensionsCheckableComboBox;
class VideoDefaultDurationFPSComboBox;
class VideoInfoButton;
class VideoTable;

// The Videos tab: which videos the batch processes, written at once into the global state.
class VideoSelectionSetting : public GlobalSetting
{
    Q_OBJECT
public:
    explicit VideoSelectionSetting(QWidget *parent = nullptr);
    ~VideoSelectionSetting() override;
    void set_default_directory();
    // What the clear button does after "Yes", and what a drop onto the table does.
    void clear_files();
    void update_files_with_drag_and_drop(const QStringList &paths);

    // Used as the batch's video folder only while is_drag_and_drop is false.
    QString folder_path;
    const QString drag_and_dropped_text = QStringLiteral("[Drag & Drop Files]");
    QStringList folders_paths;
    QStringList files_names_list;
    // When the files were dropped, the batch needs all of these in one folder, or it throws.
    QStringList files_names_absolute_list;
    QStringList files_size_list;
    // Matched to files_names_list by index; a missing entry reads as unticked.
    QList<bool> files_names_checked_list;
    QStringList files_names_absolute_list_with_dropped_files;
    QStringList current_video_extensions;
    bool is_drag_and_drop = false;

    QLabel *video_source_label;
    VideoSourceLineEdit *video_source_lineEdit;
    VideoClearButton *video_clear_button;
    VideoSourceButton *video_source_button;
    QLabel *video_extensions_label;
    VideoExtensionsCheckableComboBox *video_extensions_comboBox;
    QLabel *video_default_duration_fps_label;
    VideoDefaultDurationFPSComboBox *video_default_duration_fps_comboBox;
    VideoInfoButton *video_info_button;
    VideoTable *table;
    QGridLayout *main_layout;

signals:
    void tab_clicked_signal();

private:
    void setup_layouts();
    void connect_signals();
    void update_folder_path(const QString &new_path);
    void update_is_drag_and_drop(bool new_state) { is_drag_and_drop = new_state; }
    bool update_files_lists(const QString &new_folder);
    void show_files_list();
    void update_other_classes_variables();
    void update_ticked_videos();
    void update_checked_video(int row);
    void update_unchecked_video(int row);
    void check_extension_changes(const QStringList &new_extensions);
    void tab_clicked();
    void set_editing_enabled(bool enabled);
    void show_drag_and_drop_text();

    QMetaObject::Connection edit_finished_connection;
};
