/*
 * Implements the tab chooser, the tab delete button and the manager that keeps the numbered
 * subtitle or audio sources of one kind. The manager makes TrackSelectionSetting tabs with indexes
 * from a counter that only rises. It keeps the tabs in tabs, with their indexes in tabs_indices at
 * the same positions, and shows one of them at a time in its layout. The combo box reports
 * positions, and the manager turns each position into the index used as key in the kind's global
 * maps. Deleting a tab removes its index from those maps and leaves the others alone, so indexes
 * can have gaps, such as 0, 2, 3 after tab 1 goes.
 */
#include "Tabs/TrackSource/TrackTabManager.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Widgets/YesNoDialog.h"

#include <QHBoxLayout>

namespace {
QUENDLE_CONFIRMATION(ClearTrackTabDialog, "Remove Tab", "Are you sure ?\nThis will remove current tab",
                     GlobalFiles::NoMarkIconPath)
} // namespace

// adding_entries is raised while the widget changes its own entries, so check_selected ignores the
// index changes those edits cause.
TrackTabComboBox::TrackTabComboBox(const TrackSourceKind &kind, QWidget *parent)
    : DisplayComboBox(parent), name(kind.tab_name)
{
    use_centred_look();
    setIconSize(QSize(13, 13));
    setToolTip(kind.groups_tool_tip);
    adding_entries = true;
    addItem(name + QStringLiteral(" #1"));
    addItem(GlobalFiles::PlusIcon, QStringLiteral("New"));
    setCurrentIndex(0);
    adding_entries = false;
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TrackTabComboBox::check_selected);
}

// Picking "New" first emits the create signal, then replaces "New" with a numbered entry and adds
// "New" back at the end. For example, from "Subtitle #1", "New": removing "New" leaves count 1,
// the new entry is "Subtitle #2" (1+1), "New" returns, and position 1 (count 3 minus 2) is
// selected under the guard, so no change signal follows.
void TrackTabComboBox::check_selected(int position)
{
    if (adding_entries || position < 0)
        return;
    if (itemText(position).contains(QLatin1String("New"))) {
        emit create_new_tab_signal();
        adding_entries = true;
        removeItem(count() - 1);
        addItem(name + QStringLiteral(" #") + QString::number(count() + 1));
        addItem(GlobalFiles::PlusIcon, QStringLiteral("New"));
        setCurrentIndex(count() - 2);
        adding_entries = false;
        return;
    }
    emit current_tab_changed_signal(position);
}

// Names come from positions, so after a removal they are again #1..#n with no gap, even though the
// tab indexes keep theirs.
void TrackTabComboBox::rename_entries()
{
    for (int i = 0; i < count(); ++i) {
        if (!itemText(i).contains(QLatin1String("New")))
            setItemText(i, name + QStringLiteral(" #") + QString::number(i + 1));
    }
}

// The previous entry is selected before the guard is raised, so current_tab_changed_signal fires
// for position-1 and the manager shows that tab; only the removal and renaming are silent.
void TrackTabComboBox::delete_tab(int position)
{
    setCurrentIndex(position - 1); // shows the tab before it
    adding_entries = true;
    removeItem(position);
    rename_entries();
    adding_entries = false;
}

// Removes "New" only when it is the last entry, so repeated calls change nothing.
void TrackTabComboBox::hide_new_tab_option()
{
    if (count() > 0 && itemText(count() - 1).contains(QLatin1String("New"))) {
        adding_entries = true;
        removeItem(count() - 1);
        adding_entries = false;
    }
}

void TrackTabComboBox::show_new_tab_option()
{
    if (count() == 0 || !itemText(count() - 1).contains(QLatin1String("New"))) {
        adding_entries = true;
        addItem(GlobalFiles::PlusIcon, QStringLiteral("New"));
        adding_entries = false;
    }
}

// Confirmation is asked only when the tab holds files; an empty tab is removed at once.
TrackTabDeleteButton::TrackTabDeleteButton(QWidget *parent) : DisabledHint<QPushButton>(parent)
{
    setIcon(GlobalFiles::TrashIcon);
    setToolTip(QStringLiteral("Remove Tab"));
    connect(this, &QPushButton::clicked, this, [this] {
        if (is_there_old_files) {
            ClearTrackTabDialog dialog;
            dialog.execute();
            if (dialog.result != QLatin1String("Yes"))
                return;
        }
        emit remove_tab_signal();
    });
}

// The first tab takes index 0 and can never be removed, so the delete button starts hidden.
TrackTabManager::TrackTabManager(const TrackSourceKind &source_kind, QWidget *parent)
    : GlobalSetting(parent), kind(source_kind)
{
    tab_comboBox = new TrackTabComboBox(kind);
    tab_delete_button = new TrackTabDeleteButton;
    auto *row = new QHBoxLayout;
    row->addWidget(tab_comboBox);
    row->addWidget(tab_delete_button);
    row->addStretch(1);
    main_layout = new QVBoxLayout(this);
    main_layout->addLayout(row);
    current_tab = make_tab();
    main_layout->addWidget(current_tab);
    tab_delete_button->hide();
    connect(tab_comboBox, &TrackTabComboBox::current_tab_changed_signal, this, &TrackTabManager::change_current_tab);
    connect(tab_comboBox, &TrackTabComboBox::create_new_tab_signal, this, &TrackTabManager::create_new_tab);
    connect(tab_delete_button, &TrackTabDeleteButton::remove_tab_signal, this, &TrackTabManager::delete_current_tab);
    connect(this, &TrackTabManager::tab_clicked_signal, this, &TrackTabManager::tab_clicked);
}

// Indexes come from a counter that only rises, so a deleted tab's index is never handed out again.
// The tab's file signal feeds both the delete button's flag and the recount of enabled tabs; the
// recount ignores the bool.
TrackSelectionSetting *TrackTabManager::make_tab()
{
    const int index = current_index_counter++;
    auto *tab = new TrackSelectionSetting(kind, index);
    tabs.append(tab);
    tabs_indices.append(index);
    current_tab_index = index;
    connect(tab, &TrackSelectionSetting::is_there_old_files_signal, this, &TrackTabManager::update_is_there_old_files);
    connect(tab, &TrackSelectionSetting::is_there_old_files_signal, this, &TrackTabManager::update_is_track_enabled);
    return tab;
}

// replaceWidget keeps the layout slot; the old tab is only hidden, and stays in tabs.
void TrackTabManager::show_tab(TrackSelectionSetting *tab)
{
    if (tab == current_tab)
        return;
    main_layout->replaceWidget(current_tab, tab);
    current_tab->hide();
    tab->show();
    current_tab = tab;
}

void TrackTabManager::set_default_directory()
{
    for (TrackSelectionSetting *tab : tabs)
        tab->set_default_directory();
}

// A new tab's index is above 0, so the delete button is shown. The tab's click signal is emitted
// as if the user had opened it.
void TrackTabManager::create_new_tab()
{
    TrackSelectionSetting *tab = make_tab();
    show_tab(tab);
    tab_delete_button->show();
    emit tab->tab_clicked_signal();
}

// Positions outside tabs, such as -1, are ignored. The file flag is read through files_of, so
// looking at a tab does not create map entries for it.
void TrackTabManager::change_current_tab(int position)
{
    if (position < 0 || position >= tabs.size())
        return;
    const int index = tabs_indices.at(position);
    show_tab(tabs.at(position));
    current_tab_index = index;
    tab_delete_button->setVisible(index != 0);
    tab_delete_button->is_there_old_files = !kind.files_of(index).isEmpty();
    emit tabs.at(position)->tab_clicked_signal();
}

void TrackTabManager::delete_current_tab()
{
    const int deleted = current_tab_index;
    const int position = tabs_indices.indexOf(deleted);
    // A position of -1 (index not found) also stops here.
    if (position <= 0)
        return; // the first source always stays
    TrackSelectionSetting *doomed = tabs.at(position);
    tab_comboBox->delete_tab(position);
    doomed->hide();
    // deleteLater waits until control returns to the event loop before freeing the tab.
    doomed->deleteLater();
    tabs.removeAt(position);
    tabs_indices.removeAt(position);
    // The index leaves every map of the kind; the other indexes stay as they are.
    kind.files_map->remove(deleted);
    kind.paths_map->remove(deleted);
    kind.tab_enabled->remove(deleted);
    kind.track_name->remove(deleted);
    kind.delay->remove(deleted);
    kind.set_default->remove(deleted);
    kind.set_forced->remove(deleted);
    kind.set_at_top->remove(deleted);
    kind.language->remove(deleted);
    kind.set_original->remove(deleted);
    kind.set_commentary->remove(deleted);
    kind.set_hearing_impaired->remove(deleted);
    // Only subtitles have a character-set map; for audio it is null.
    if (kind.character_set)
        kind.character_set->remove(deleted);
    // This matches the combo, which selected position-1 in delete_tab.
    current_tab_index = tabs_indices.at(position - 1);
    // The deleted tab's enabled entry is gone, so the overall enabled state is computed again.
    update_is_track_enabled();
}

// True when any tab's enabled entry is true, and false when the map is empty.
void TrackTabManager::update_is_track_enabled()
{
    bool any = false;
    for (int tab : kind.tab_enabled->keys())
        any = any || kind.tab_enabled->value(tab);
    *kind.enabled = any;
    emit activation_signal(any);
}

void TrackTabManager::update_is_there_old_files(bool has_files)
{
    tab_delete_button->is_there_old_files = has_files;
}

void TrackTabManager::tab_clicked()
{
    emit current_tab->tab_clicked_signal();
    // While jobs are queued, tabs can be neither removed nor added.
    if (!JOB_QUEUE_EMPTY) {
        tab_delete_button->setEnabled(false);
        tab_comboBox->hide_new_tab_option();
    } else {
        tab_delete_button->setEnabled(true);
        tab_comboBox->show_new_tab_option();
    }
}
