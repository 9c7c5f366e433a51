#pragma once
#include "Tabs/TrackSource/TrackSourceKind.h"
#include "Widgets/DisabledHint.h"
#include "Widgets/MoveToDialog.h"
#include "Widgets/TableFixedHeaderWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

class TableWidget;
class TableWidgetNoSelection;

// The video list beside a source list; only its owner selects rows in it.
class VideoMatchingTable : public TableFixedHeaderWidget
{
    Q_OBJECT
public:
    explicit VideoMatchingTable(QWidget *parent = nullptr);
    void show_files(const QStringList &names);
    TableWidgetNoSelection *primary();
};

// A source's files, row beside the video it goes with; takes drops.
class FileMatchingTable : public TableFixedHeaderWidget
{
    Q_OBJECT
public:
    FileMatchingTable(const TrackSourceKind &kind, int tab_index, QWidget *parent = nullptr);
    void show_files(const QStringList &names);
    // Rewrites only the rows whose name changed.
    void refresh_changed_rows(const QStringList &names);
    void select_row(int row);
    int selected_row() const;
    // Subtitles: each row's detected character set as a tag after its name, asked for
    // off the GUI thread and filled in as the answers come.
    void show_character_sets(const QStringList &paths);
    QString character_set_tag(int row) const;

    int tab_index;
    QStringList current_files_list;
    QStringList current_paths;

signals:
    void drop_folder_and_files_signal(const QStringList &paths);

private:
    void character_set_detected(const QString &path);
    void set_character_set_tag(int row);

    bool shows_character_sets;
};

class MoveToKindDialog : public MoveToDialog
{
    Q_OBJECT
public:
    MoveToKindDialog(const TrackSourceKind &kind, int max_index, int current_index, QWidget *parent = nullptr);
};

// Exchanges the selected file with exactly one other; the five buttons differ only
// in which one.
class MoveFileButton : public DisabledHint<QPushButton>
{
    Q_OBJECT
public:
    enum class Move { Up, Top, To, Bottom, Down };
    MoveFileButton(const TrackSourceKind &kind, Move move, QWidget *parent = nullptr);

    void set_selected_row(int row, int last_index);
    void clicked_button();

    Move move;
    int current_index = -1;
    int max_index = -1;

signals:
    void request_swap_signal(int from, int to);
    void swap_happened_signal();
    void selected_row_after_swap(int row);

private:
    const TrackSourceKind &kind;
};

// The column of move buttons and their window-wide shortcuts, acting on one tab's lists.
class MatchToolsLayout : public QVBoxLayout
{
    Q_OBJECT
public:
    MatchToolsLayout(const TrackSourceKind &kind, QWidget *source_tab, int tab_index);

    void set_selected_row(int row);
    void set_enabled(bool enabled);
    void swap_files(int from, int to);
    void change_selected_row(int row);

    QList<MoveFileButton *> buttons; // up, top, to, bottom, down
    QList<QShortcut *> shortcuts;

signals:
    void refresh_table_signal();
    void selected_row_signal(int row);

private:
    const TrackSourceKind &kind;
    int tab_index;
};

// The matching area of a source tab: videos, the move buttons, the source's files.
class MatchLayout : public QHBoxLayout
{
    Q_OBJECT
public:
    MatchLayout(const TrackSourceKind &kind, QWidget *source_tab, int tab_index);

    void show_files();
    void show_video_files();
    void clear_tables();
    void clear_selection();
    void disable_editable_widgets();
    void enable_editable_widgets();
    // The exchange of Move To, for a position already chosen.
    void exchange_files(int from, int to);

    int tab_index;
    VideoMatchingTable *video_table;
    FileMatchingTable *file_table;
    MatchToolsLayout *match_tools_layout;

signals:
    void sync_files_with_global_files_after_swap_signal();

private:
    void sync_selection_between_files_and_videos();
    void show_files_after_swapping();

    const TrackSourceKind &kind;
};
