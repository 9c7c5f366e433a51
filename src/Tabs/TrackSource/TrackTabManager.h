/*
 * Declares the tab area of one source kind: a combo box naming positions, a delete button, and the
 * manager that owns the tabs. The manager keeps tabs and tabs_indices in step, position for
 * position.
 */
#pragma once
#include "Tabs/GlobalSetting.h"
#include "Tabs/TrackSource/TrackSourceKind.h"
#include "Widgets/DisabledHint.h"
#include "Widgets/DisplayComboBox.h"

#include <QComboBox>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

class TrackSelectionSetting;

// "Subtitle #1", "Subtitle #2", ..., "New": names positions, not tab indexes.
class TrackTabComboBox : public DisplayComboBox
{
    Q_OBJECT
public:
    explicit TrackTabComboBox(const TrackSourceKind &kind, QWidget *parent = nullptr);

    void delete_tab(int position);
    void hide_new_tab_option();
    void show_new_tab_option();

    // The kind's tab name; each entry is this plus " #" and its position counted from 1.
    QString name;

signals:
    void create_new_tab_signal();
    void current_tab_changed_signal(int position);

private:
    void check_selected(int position);
    void rename_entries();
    // Raised while the widget edits its own entries, so check_selected ignores those changes.
    bool adding_entries = false;
};

class TrackTabDeleteButton : public DisabledHint<QPushButton>
{
    Q_OBJECT
public:
    explicit TrackTabDeleteButton(QWidget *parent = nullptr);
    // Set by the manager; when true, removal asks for confirmation first.
    bool is_there_old_files = false;

signals:
    void remove_tab_signal();
};

// The set of numbered subtitle or audio sources of one kind.
class TrackTabManager : public GlobalSetting
{
    Q_OBJECT
public:
    explicit TrackTabManager(const TrackSourceKind &kind, QWidget *parent = nullptr);

    void set_default_directory();
    void create_new_tab();
    void change_current_tab(int position);
    void delete_current_tab();
    void update_is_track_enabled();
    void update_is_there_old_files(bool has_files);

    const TrackSourceKind &kind;
    QList<TrackSelectionSetting *> tabs;
    // Map key for each tab in tabs, at the same position; it can have gaps after deletions.
    QList<int> tabs_indices;
    // Next index to hand out; it never goes down.
    int current_index_counter = 0;
    // Index of the shown tab, not its position.
    int current_tab_index = 0;
    TrackSelectionSetting *current_tab = nullptr;
    TrackTabComboBox *tab_comboBox;
    TrackTabDeleteButton *tab_delete_button;

signals:
    void tab_clicked_signal();
    void activation_signal(bool state);

private:
    TrackSelectionSetting *make_tab();
    void show_tab(TrackSelectionSetting *tab);
    void tab_clicked();

    QVBoxLayout *main_layout;
};
