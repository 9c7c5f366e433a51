/*
 * Shows a tab's files beside the video list in two numbered tables, reorders them through five
 * move buttons and their shortcuts, and tags rows with detected character sets for kinds that have
 * one. MatchLayout owns a VideoMatchingTable, a FileMatchingTable and a MatchToolsLayout and wires
 * them: selecting a file row mirrors it onto the video table and hands the row to each button.
 * Names and paths sit in the kind's per-tab lists and must stay paired by index.
 */
#include "Tabs/TrackSource/MatchingWidgets.h"
#include "Engine/SubtitleCharset.h"
#include "Startup/GlobalFiles.h"
#include "Startup/InitializeScreenResolution.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/TrackSource/CharsetWatcher.h"
#include "Widgets/TableWidget.h"
#include "Widgets/TableWidgetNoSelection.h"
#include "Widgets/TrailingTagDelegate.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {
// Shared setup: read-only cells, whole-row single selection, one-row scroll steps and a row height
// of screen_height() / 27, for example 40 px when that returns 1080.
void set_up_matching_table(QTableWidget *table)
{
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalScrollBar()->setSingleStep(1);
    table->setRowCount(0);
    table->verticalHeader()->setDefaultSectionSize(screen_height() / 27);
}

// Puts a new item in column 0, which drops any tag stored on the old one, and labels the row with
// its 1-based number, so row 0 reads 1.
void set_row(QTableWidget *table, int row, const QString &text)
{
    table->setItem(row, 0, new QTableWidgetItem(text));
    auto *number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignCenter);
    table->setVerticalHeaderItem(row, number);
}
} // namespace

// The video side takes no focus; its selection is driven only from the file side by
// sync_selection_between_files_and_videos.
VideoMatchingTable::VideoMatchingTable(QWidget *parent)
    : TableFixedHeaderWidget(new TableWidgetNoSelection, QStringLiteral("Video Name"), 1, parent)
{
    set_up_matching_table(table);
    table->setFocusPolicy(Qt::NoFocus);
}

TableWidgetNoSelection *VideoMatchingTable::primary()
{
    return static_cast<TableWidgetNoSelection *>(table);
}

void VideoMatchingTable::show_files(const QStringList &names)
{
    table->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row)
        set_row(table, row, names.at(row));
}

// Only kinds with a character_set install the trailing-tag delegate and listen to the
// CharsetWatcher singleton.
FileMatchingTable::FileMatchingTable(const TrackSourceKind &kind, int index, QWidget *parent)
    : TableFixedHeaderWidget(new TableWidget, kind.table_header, 1, parent), tab_index(index),
      shows_character_sets(kind.character_set != nullptr)
{
    set_up_matching_table(table);
    table->setAcceptDrops(true);
    if (shows_character_sets) {
        table->setItemDelegate(new TrailingTagDelegate(table));
        connect(&CharsetWatcher::instance(), &CharsetWatcher::detected_signal, this,
                &FileMatchingTable::character_set_detected);
    }
    connect(static_cast<TableWidget *>(table), &TableWidget::drop_folder_and_files_signal, this,
            &FileMatchingTable::drop_folder_and_files_signal);
}

// Every name is shown with one leading space, while the unprefixed names are kept so
// refresh_changed_rows can compare against them.
void FileMatchingTable::show_files(const QStringList &names)
{
    table->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row)
        set_row(table, row, QStringLiteral(" ") + names.at(row));
    current_files_list = names;
}

// Redraws only the rows whose name differs from the last list shown, and falls back to a full
// show_files when the length differs. For example, after rows 0 and 3 of four files are swapped,
// only those two items are replaced.
void FileMatchingTable::refresh_changed_rows(const QStringList &names)
{
    if (names.size() != current_files_list.size()) {
        show_files(names);
        return;
    }
    for (int row = 0; row < names.size(); ++row) {
        if (names.at(row) == current_files_list.at(row))
            continue;
        set_row(table, row, QStringLiteral(" ") + names.at(row));
        current_files_list[row] = names.at(row);
    }
}

void FileMatchingTable::select_row(int row)
{
    table->selectRow(row);
    table->setFocus();
}

// Stores the paths by row, tags each row with its cached label, or "..." while unknown, then asks
// the watcher to detect the rest; tables without character sets ignore the call.
void FileMatchingTable::show_character_sets(const QStringList &paths)
{
    if (!shows_character_sets)
        return;
    current_paths = paths;
    for (int row = 0; row < table->rowCount(); ++row)
        set_character_set_tag(row);
    CharsetWatcher::instance().request(paths);
}

QString FileMatchingTable::character_set_tag(int row) const
{
    const QTableWidgetItem *item = table->item(row, 0);
    return item ? item->data(TrailingTagDelegate::TrailingTagRole).toString() : QString();
}

// Runs on the GUI thread once the watcher finishes a path; every row holding that path is
// retagged, and after clear_tables the path list is empty, so nothing changes.
void FileMatchingTable::character_set_detected(const QString &path)
{
    for (int row = 0; row < current_paths.size(); ++row)
        if (current_paths.at(row) == path)
            set_character_set_tag(row);
}

void FileMatchingTable::set_character_set_tag(int row)
{
    QTableWidgetItem *item = table->item(row, 0);
    if (!item || row >= current_paths.size())
        return;
    CharsetDetection detection;
    QString tag = QStringLiteral("...");
    // The tag stays "..." until the cache has the path, becomes empty for a file found not to be
    // text, and is otherwise the detection's label; an empty tag also clears the tooltip.
    if (cached_subtitle_charset(current_paths.at(row), detection))
        tag = detection.kind == CharsetDetection::Kind::NotText ? QString() : detection.label();
    item->setData(TrailingTagDelegate::TrailingTagRole, tag);
    item->setToolTip(tag.isEmpty() ? QString() : QStringLiteral("Character set: ") + tag);
}

int FileMatchingTable::selected_row() const
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    // -1 when nothing is selected, which makes every move button return early.
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The spin box is 1-based: with max_index 4 and current_index 2 it ranges 1 to 5 and starts at 3.
MoveToKindDialog::MoveToKindDialog(const TrackSourceKind &kind, int max_index, int current_index, QWidget *parent)
    : MoveToDialog(parent, 1, max_index + 1)
{
    spinBox->setValue(current_index + 1);
    setWindowTitle(kind.move_title);
    setWindowIcon(GlobalFiles::SwitchIcon);
    message->setText(kind.move_message);
    extra_message->setText(kind.move_extra);
}

MoveFileButton::MoveFileButton(const TrackSourceKind &source_kind, Move which, QWidget *parent)
    : DisabledHint<QPushButton>(parent), move(which), kind(source_kind)
{
    switch (move) {
    case Move::Up: setIcon(GlobalFiles::UpIcon); break;
    case Move::Top: setIcon(GlobalFiles::TopIcon); break;
    case Move::To: setText(QStringLiteral("Move To")); break;
    case Move::Bottom: setIcon(GlobalFiles::BottomIcon); break;
    case Move::Down: setIcon(GlobalFiles::DownIcon); break;
    }
    // The tip is the kind's entry at the move's enum value; a missing or empty entry leaves no
    // tooltip, and a tip that is set lasts 3 seconds.
    const QString tip = kind.move_tool_tips.value(static_cast<int>(move));
    if (!tip.isEmpty()) {
        setToolTip(tip);
        setToolTipDuration(3000);
    }
    connect(this, &QPushButton::clicked, this, &MoveFileButton::clicked_button);
}

// Kept until the next click; a row of -1, or a last_index of -1 when there are no files, makes a
// click return early.
void MoveFileButton::set_selected_row(int row, int last_index)
{
    current_index = row;
    max_index = last_index;
}

// Each move swaps two entries rather than shifting the others: Top on row 2 of [a, b, c, d] gives
// [c, b, a, d].
void MoveFileButton::clicked_button()
{
    const int i = current_index;
    if (i < 0 || i > max_index)
        return;
    int target = -1;
    int select_after = -1;
    switch (move) {
    case Move::Up:
        if (i == 0)
            return;
        target = select_after = i - 1;
        break;
    case Move::Top:
        if (i == 0)
            return;
        target = select_after = 0;
        break;
    case Move::Bottom:
        if (i == max_index)
            return;
        target = max_index;
        select_after = 20000; // cut down to the last row by the tools
        break;
    case Move::Down:
        if (i == max_index)
            return;
        target = select_after = i + 1;
        break;
    case Move::To: {
        MoveToKindDialog dialog(kind, max_index, current_index);
        dialog.execute();
        if (dialog.result != QLatin1String("Yes"))
            return;
        // Only a "Yes" answer moves the file; the chosen 1-based position becomes the 0-based
        // target and the row to select.
        target = select_after = dialog.position - 1;
        break;
    }
    }
    // With direct connections this order means the lists are swapped, the table is redrawn, and
    // only then the row is selected, so the selection lands on a redrawn row.
    emit request_swap_signal(i, target);
    emit swap_happened_signal();
    emit selected_row_after_swap(select_after);
}

MatchToolsLayout::MatchToolsLayout(const TrackSourceKind &source_kind, QWidget *source_tab, int index)
    : kind(source_kind), tab_index(index)
{
    using M = MoveFileButton::Move;
    const QList<M> order{M::Up, M::Top, M::To, M::Bottom, M::Down};
    // Parallel to order: entry i of each list belongs to the same button.
    const QStringList keys{"Ctrl+Up", "Ctrl+PgUp", "Ctrl+M", "Ctrl+PgDown", "Ctrl+Down"};
    addStretch();
    for (int i = 0; i < order.size(); ++i) {
        MoveFileButton *button = kind.make_move_button(static_cast<int>(order.at(i)));
        buttons.append(button);
        if (i > 0)
            addSpacing(10);
        addWidget(button);
        connect(button, &MoveFileButton::request_swap_signal, this, &MatchToolsLayout::swap_files);
        connect(button, &MoveFileButton::swap_happened_signal, this, &MatchToolsLayout::refresh_table_signal);
        connect(button, &MoveFileButton::selected_row_after_swap, this, &MatchToolsLayout::change_selected_row);
        // Window-wide, but only the shown tab's shortcuts are live: Qt skips hidden widgets.
        auto *shortcut = new QShortcut(QKeySequence(keys.at(i)), source_tab);
        shortcut->setContext(Qt::WindowShortcut);
        // A shortcut runs the same slot as a click, so it goes through the same early returns.
        connect(shortcut, &QShortcut::activated, button, &MoveFileButton::clicked_button);
        shortcuts.append(shortcut);
    }
    addStretch();
}

void MatchToolsLayout::set_selected_row(int row)
{
    // The last index is read fresh from the kind's list: 4 for five files, -1 for none.
    const int last_index = kind.files_of(tab_index).size() - 1;
    for (MoveFileButton *button : buttons)
        button->set_selected_row(row, last_index);
}

void MatchToolsLayout::set_enabled(bool enabled)
{
    for (MoveFileButton *button : buttons)
        button->setEnabled(enabled);
    // Shortcuts are disabled as well, so keys cannot move files while the buttons are off.
    for (QShortcut *shortcut : shortcuts)
        shortcut->setEnabled(enabled);
}

void MatchToolsLayout::swap_files(int from, int to)
{
    const int count = kind.files_of(tab_index).size();
    // Names and paths are swapped at the same two positions so they stay paired; out-of-range
    // indices or lists of unequal length change nothing.
    if (from < 0 || to < 0 || from >= count || to >= count || count != kind.paths_of(tab_index).size())
        return;
    QStringList &files = kind.files(tab_index);
    QStringList &paths = kind.paths(tab_index);
    files.swapItemsAt(from, to);
    paths.swapItemsAt(from, to);
}

void MatchToolsLayout::change_selected_row(int row)
{
    // Clamps to the last file, turning Bottom's oversized row into 4 when there are five files.
    emit selected_row_signal(qMin(row, kind.files_of(tab_index).size() - 1));
}

MatchLayout::MatchLayout(const TrackSourceKind &source_kind, QWidget *source_tab, int index)
    : tab_index(index), kind(source_kind)
{
    video_table = new VideoMatchingTable;
    file_table = new FileMatchingTable(kind, tab_index);
    match_tools_layout = kind.make_tools_layout(source_tab, tab_index);
    addWidget(video_table, 50);
    addSpacing(10);
    addLayout(match_tools_layout, 4);
    addSpacing(10);
    addWidget(file_table, 50);
    // A new file selection is mirrored onto the video table and stored in every move button, so
    // the next click acts on the row now selected.
    connect(file_table->table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        sync_selection_between_files_and_videos();
        match_tools_layout->set_selected_row(file_table->selected_row());
    });
    connect(match_tools_layout, &MatchToolsLayout::refresh_table_signal, this, &MatchLayout::show_files_after_swapping);
    connect(match_tools_layout, &MatchToolsLayout::selected_row_signal, file_table, &FileMatchingTable::select_row);
}

void MatchLayout::show_files()
{
    // Emitted first: with direct connections its handlers run before the kind's lists are read.
    emit sync_files_with_global_files_after_swap_signal();
    file_table->show_files(kind.files_of(tab_index));
    file_table->show_character_sets(kind.paths_of(tab_index));
}

void MatchLayout::show_video_files()
{
    video_table->show_files(GlobalSetting::VIDEO_FILES_LIST);
}

void MatchLayout::clear_tables()
{
    video_table->table->setRowCount(0);
    file_table->table->setRowCount(0);
    // Forgetting the shown names and paths makes the next refresh redraw everything and leaves
    // late detections with no row to tag.
    file_table->current_files_list.clear();
    file_table->current_paths.clear();
}

void MatchLayout::clear_selection()
{
    file_table->table->clearSelection();
}

void MatchLayout::disable_editable_widgets()
{
    file_table->table->setAcceptDrops(false);
    match_tools_layout->set_enabled(false);
}

void MatchLayout::enable_editable_widgets()
{
    file_table->table->setAcceptDrops(true);
    match_tools_layout->set_enabled(true);
}

// A swap not started by a button: the lists change and the table is redrawn, but the selection is
// left as it is.
void MatchLayout::exchange_files(int from, int to)
{
    match_tools_layout->swap_files(from, to);
    show_files_after_swapping();
}

void MatchLayout::sync_selection_between_files_and_videos()
{
    const int row = file_table->selected_row();
    TableWidgetNoSelection *videos = video_table->primary();
    if (row >= 0 && row < GlobalSetting::VIDEO_FILES_LIST.size() && row < videos->rowCount()) {
        // preventSelect is cleared only around this selectRow; the horizontal scroll value is put
        // back because selecting may scroll.
        videos->preventSelect = false;
        const int horizontal = videos->horizontalScrollBar()->value();
        videos->selectRow(row);
        videos->horizontalScrollBar()->setValue(horizontal);
        videos->preventSelect = true;
    } else {
        videos->clearSelection();
    }
}

void MatchLayout::show_files_after_swapping()
{
    emit sync_files_with_global_files_after_swap_signal();
    file_table->refresh_changed_rows(kind.files_of(tab_index));
    // Tags are reapplied to every row, since set_row replaced the changed items and dropped their
    // tags.
    file_table->show_character_sets(kind.paths_of(tab_index));
}
