#pragma once
#include "Tabs/TrackSource/TrackSourceKind.h"

#include <QObject>
#include <QStringList>

class SourceLineEdit;
class SourceButton;
class ClearFilesButton;
class CheckableExtensionsComboBox;
class MatchLayout;

// The file side of a subtitle, audio or chapter source: the folder or dropped files,
// the listing rule, the matching area, and publishing the lists into the global state.
// The source tabs own one each and lay out its widgets.
class TrackSourceFiles : public QObject
{
    Q_OBJECT
public:
    TrackSourceFiles(const TrackSourceKind &kind, int tab_index, QWidget *source_tab);

    void set_default_directory();
    void update_folder_path(const QString &new_path);
    void show_files_list();
    void update_other_classes_variables();
    void sync_files_with_global_files();
    void show_video_files_list();
    void check_extension_changes(const QStringList &new_extensions);
    void clear_files();
    // Back to the empty start state, the extension choice at its default.
    void forget_files();
    void update_files_with_drag_and_drop(const QStringList &paths);
    void set_editing_enabled(bool enabled);
    // A press on the tab's background: the right button drops the file selection,
    // and an emptied path field shows the folder again.
    void mouse_pressed_on_tab(Qt::MouseButtons buttons);

    const TrackSourceKind &kind;
    int tab_index;
    QWidget *source_tab;
    QString folder_path;
    const QString drag_and_dropped_text = QStringLiteral("[Drag & Drop Files]");
    QStringList files_names_list;
    QStringList files_names_absolute_list;
    QStringList files_names_absolute_list_with_dropped_files;
    QStringList current_extensions;
    bool is_drag_and_drop = false;

    SourceLineEdit *source_lineEdit;
    SourceButton *source_button;
    ClearFilesButton *clear_button;
    CheckableExtensionsComboBox *extensions_comboBox;
    MatchLayout *match_layout;

signals:
    void is_there_old_files_signal(bool has_files);

private:
    bool update_files_lists(const QString &new_folder);
    void show_drag_and_drop_text();
};
