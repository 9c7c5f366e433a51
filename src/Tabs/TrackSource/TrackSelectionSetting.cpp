/*
 * Builds one subtitle or audio source tab. The constructor first resets this tab's entry in each
 * of the kind's shared maps, then creates the files helper and the option widgets through the
 * kind's factory functions and places them in a grid. A click on the tab re-reads both file lists,
 * then enables or disables editing according to the job queue. The destructor cuts the files
 * helper's signals before the children are destroyed.
 */
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Engine/SubtitleCharset.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/TrackSource/MatchingWidgets.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Widgets/CheckableExtensionsComboBox.h"
#include "Widgets/ClearFilesButton.h"
#include "Widgets/SourceButton.h"
#include "Widgets/SourceLineEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

TrackSelectionSetting::TrackSelectionSetting(const TrackSourceKind &source_kind, int index, QWidget *parent)
    : QGroupBox(parent), kind(source_kind), tab_index(index)
{
    setObjectName(QStringLiteral("main_groupBox"));
    setStyleSheet(QStringLiteral("QGroupBox#main_groupBox {subcontrol-origin: margin;left: 3px;padding: 3px 0px 3px 0px;}"));
    // A new index: its start values overwrite nothing.
    kind.files(tab_index) = QStringList();
    kind.paths(tab_index) = QStringList();
    (*kind.tab_enabled)[tab_index] = false;
    (*kind.language)[tab_index] = kind.default_language();
    (*kind.track_name)[tab_index] = QString();
    (*kind.delay)[tab_index] = 0.0;
    (*kind.set_default)[tab_index] = false;
    (*kind.set_forced)[tab_index] = false;
    (*kind.set_at_top)[tab_index] = false;
    (*kind.set_original)[tab_index] = false;
    (*kind.set_commentary)[tab_index] = false;
    (*kind.set_hearing_impaired)[tab_index] = false;
    // Only kinds that keep a character set map get an entry; such kinds start on the automatic
    // choice.
    if (kind.character_set)
        (*kind.character_set)[tab_index] = auto_character_set();

    // The files helper comes first because its line edit, buttons, extension box and match layout
    // are placed in the grid below.
    files = new TrackSourceFiles(kind, tab_index, this);
    language_comboBox = kind.make_language(tab_index);
    track_name_lineEdit = kind.make_track_name(tab_index);
    delay_spinBox = kind.make_delay(tab_index);
    set_default_checkBox = kind.make_set_default(tab_index);
    set_forced_checkBox = kind.make_set_forced(tab_index);
    mux_at_top_checkBox = kind.make_mux_at_top(tab_index);
    // The order here fixes the order of more_flag_checkBoxes, which others rely on.
    for (int flag : {TrackMoreFlagCheckBox::Original, TrackMoreFlagCheckBox::Commentary,
                     TrackMoreFlagCheckBox::HearingImpaired})
        more_flag_checkBoxes << kind.make_more_flag(tab_index, flag);
    // Kinds without a character set factory leave character_set_comboBox null, and later code
    // checks it before use.
    if (kind.make_character_set)
        character_set_comboBox = kind.make_character_set(tab_index);

    auto *options = new QHBoxLayout;
    // Stretch factors 2, 4 and 2 give the language box twice the spare width of the extension box
    // and of the name field.
    options->addWidget(files->extensions_comboBox, 2);
    options->addWidget(new QLabel(QStringLiteral("Language:")));
    options->addWidget(language_comboBox, 4);
    options->addWidget(track_name_lineEdit, 2);
    options->addWidget(new QLabel(QStringLiteral("Delay:")));
    options->addWidget(delay_spinBox);
    options->addSpacing(10);
    auto *flags = new QHBoxLayout;
    flags->addWidget(set_default_checkBox);
    flags->addWidget(set_forced_checkBox);
    flags->addWidget(mux_at_top_checkBox);
    options->addLayout(flags);
    options->addStretch();

    auto *matching = new QGroupBox(kind.word + QStringLiteral(" Matching"));
    // The group box takes over the match layout as its own.
    matching->setLayout(files->match_layout);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(kind.word + QStringLiteral(" Source Folder:")), 0, 0);
    grid->addWidget(files->source_lineEdit, 0, 1);
    grid->addWidget(files->clear_button, 0, 2);
    grid->addWidget(files->source_button, 0, 3);
    grid->addWidget(new QLabel(kind.word + QStringLiteral(" Extension:")), 1, 0);
    grid->addLayout(options, 1, 1, 1, 3);
    // A row of their own: beside the other options they would not fit a 1366 pixel screen.
    auto *more_flags = new QHBoxLayout;
    for (TrackMoreFlagCheckBox *box : more_flag_checkBoxes)
        more_flags->addWidget(box);
    more_flags->addStretch();
    grid->addWidget(new QLabel(kind.word + QStringLiteral(" Track Flags:")), 2, 0);
    grid->addLayout(more_flags, 2, 1, 1, 3);
    // The matching area goes on row 3, or on row 4 when a character set row is added.
    int next_row = 3;
    // A row of its own too: the options row is already as wide as the window's narrowest size.
    if (character_set_comboBox) {
        auto *character_set = new QHBoxLayout;
        character_set->addWidget(character_set_comboBox);
        auto *hint = new QLabel(QStringLiteral("Auto: each file's detected character set, shown beside its name; "
                                               "UTF-8 and ASCII files need none"));
        hint->setStyleSheet(QStringLiteral("color: #787878;"));
        character_set->addWidget(hint);
        character_set->addStretch();
        grid->addWidget(new QLabel(kind.word + QStringLiteral(" Character Set:")), next_row, 0);
        grid->addLayout(character_set, next_row++, 1, 1, 3);
    }
    // A column span of -1 stretches the matching area to the grid's last column.
    grid->addWidget(matching, next_row, 0, 1, -1);

    connect(files, &TrackSourceFiles::is_there_old_files_signal, this, &TrackSelectionSetting::is_there_old_files_signal);
    // Emitting tab_clicked_signal from outside runs the private tab_clicked.
    connect(this, &TrackSelectionSetting::tab_clicked_signal, this, &TrackSelectionSetting::tab_clicked);
}

TrackSelectionSetting::~TrackSelectionSetting()
{
    // Children finishing their edits while they go must not reach a half-destroyed tab.
    disconnect(files, nullptr, this, nullptr);
    // The line edit's connections to the files helper are cut as well, since it may still report a
    // finished edit while it is destroyed.
    files->source_lineEdit->disconnect(files);
}

void TrackSelectionSetting::set_default_directory()
{
    files->set_default_directory();
}

void TrackSelectionSetting::update_set_default_forced_state()
{
    set_default_checkBox->update_check_state();
    set_forced_checkBox->update_check_state();
}

void TrackSelectionSetting::set_editing_enabled(bool enabled)
{
    files->set_editing_enabled(enabled);
    language_comboBox->setEnabled(enabled);
    track_name_lineEdit->setEnabled(enabled);
    delay_spinBox->setEnabled(enabled);
    mux_at_top_checkBox->setEnabled(enabled);
    for (TrackMoreFlagCheckBox *box : more_flag_checkBoxes)
        box->setEnabled(enabled);
    set_default_checkBox->setEnabled(enabled);
    set_forced_checkBox->setEnabled(enabled);
    if (character_set_comboBox)
        character_set_comboBox->setEnabled(enabled);
}

// Refreshes the file lists, then sets which widgets may be edited; it runs whenever
// tab_clicked_signal is emitted.
void TrackSelectionSetting::tab_clicked()
{
    files->show_files_list();
    files->show_video_files_list();
    if (!GlobalSetting::JOB_QUEUE_EMPTY) {
        // update_check_state re-enables the flag boxes itself, so while jobs are queued it runs
        // first and the disabling afterwards wins.
        update_set_default_forced_state();
        set_editing_enabled(false);
    } else {
        // With an empty queue everything is enabled first, and the following update then disables
        // again any flag box blocked by the mux setting.
        set_editing_enabled(true);
        update_set_default_forced_state();
    }
}

void TrackSelectionSetting::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // The video list is refreshed each time the tab appears, since the videos may have changed
    // while it was hidden.
    files->show_video_files_list();
}

void TrackSelectionSetting::mousePressEvent(QMouseEvent *event)
{
    // The tab reacts before the group box handles the press.
    files->mouse_pressed_on_tab(event->buttons());
    QGroupBox::mousePressEvent(event);
}
