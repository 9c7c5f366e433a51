/*
 * Edits the per-file track settings of one job. The constructor pads every list to the number of
 * delays, builds the widgets, shows file 0 and then wires the signals. Choosing a file calls
 * update_current_index, which refills the editors through show_current_values while showing_values
 * is raised, so those setters write nothing back. After that, each editor's signal writes into
 * current at current_index. Reset restores default_value for the shown file only, and OK or Cancel
 * sets state before closing.
 */
#include "Widgets/TrackInfoDialog.h"
#include "Engine/SubtitleCharset.h"
#include "Startup/GlobalFiles.h"
#include "Startup/PreDefined.h"
#include "Widgets/InfoCellDialogTabComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <cmath>

namespace {
// Every list as long as the delays, so an entry is always there to edit.
template <typename T>
void fit(QList<T> &list, int size)
{
    // Only short lists grow, with value-initialised entries such as an empty string, 0 or false;
    // longer lists are left as they are.
    while (list.size() < size)
        list.append(T{});
}
} // namespace

TrackInfoKind TrackInfoKind::subtitle()
{
    return {QStringLiteral("Subtitle"), GlobalFiles::SubtitleIconPath, PreDefined::AllSubtitlesLanguages, true};
}

TrackInfoKind TrackInfoKind::audio()
{
    return {QStringLiteral("Audio"), GlobalFiles::AudioIconPath, PreDefined::AllAudiosLanguages};
}

TrackInfoDialog::TrackInfoDialog(const TrackInfoKind &track_kind, const TrackInfoValues &values,
                                 const TrackInfoValues &default_values, bool set_default_disabled,
                                 bool set_forced_disabled, bool disable_edit, QWidget *parent)
    : FixedSizeDialog(parent), kind(track_kind), current(values), default_value(default_values),
      tracks_count(values.delay.size()), window_title(track_kind.word + QStringLiteral(" Info"))
{
    fit(current.name, tracks_count);
    fit(current.language, tracks_count);
    fit(current.track_name, tracks_count);
    fit(current.set_default, tracks_count);
    fit(current.set_forced, tracks_count);
    fit(current.set_original, tracks_count);
    fit(current.set_commentary, tracks_count);
    fit(current.set_hearing_impaired, tracks_count);
    if (kind.character_sets) {
        fit(current.path, tracks_count);
        // Missing character sets are filled with auto_character_set() rather than an empty string.
        for (int i = current.character_set.size(); i < tracks_count; ++i)
            current.character_set.append(auto_character_set());
    }
    files_comboBox = new InfoCellDialogTabComboBox(kind.word + QStringLiteral("s Groups"));
    // Entries are numbered from 1, so "Audio #1" is index 0 and matches current_index 0.
    for (int i = 0; i < tracks_count; ++i)
        files_comboBox->addItem(kind.word + QStringLiteral(" #") + QString::number(i + 1));
    // This runs before connect_signals, so it does not call update_current_index; file 0 is shown
    // by the explicit show_current_values call below.
    files_comboBox->setCurrentIndex(0);

    name_label = new QLabel;
    int widest = 0;
    for (const QString &name : current.name)
        widest = qMax(widest, name_label->fontMetrics().horizontalAdvance(name));
    // The label width is fixed to the widest name among all files plus 10 px, so it stays the same
    // whichever file is shown.
    name_label->setFixedWidth(widest + 10);
    track_name_lineEdit = new QLineEdit;
    track_name_lineEdit->setClearButtonEnabled(true);
    language_comboBox = new QComboBox;
    language_comboBox->addItems(kind.languages);
    language_comboBox->setMaxVisibleItems(8);
    // combobox-popup: 0 shows the popup as a plain list, so setMaxVisibleItems(8) applies on
    // styles that would otherwise show every item.
    language_comboBox->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    delay_spin = new QDoubleSpinBox;
    delay_spin->setDecimals(3);
    delay_spin->setRange(-9999.0, 9999.0);
    delay_spin->setSingleStep(0.5);
    set_default_checkBox = new QCheckBox(QStringLiteral("Set Default"));
    set_forced_checkBox = new QCheckBox(QStringLiteral("Set Forced"));
    for (const QString &text : {QStringLiteral("Original Language"), QStringLiteral("Commentary"),
                                QStringLiteral("Hearing Impaired")})
        more_flag_checkBoxes << new QCheckBox(text);
    if (kind.character_sets) {
        character_set_comboBox = new QComboBox;
        character_set_comboBox->addItems(character_set_choices());
        character_set_comboBox->setMaxVisibleItems(8);
        character_set_comboBox->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        character_set_comboBox->setToolTip(
            QStringLiteral("<nobr><b>Auto</b>: the detected character set; or a fixed one for this file"));
        detected_character_set_label = new QLabel;
    }
    reset_button = new QPushButton(QStringLiteral("Reset To Default"));
    ok_button = new QPushButton(QStringLiteral("OK"));
    cancel_button = new QPushButton(QStringLiteral("Cancel"));
    // Called before any signal is connected, so it fills the editors for file 0 without reaching
    // any store lambda; only its final store_language writes.
    show_current_values();

    setup_layouts();
    setWindowTitle(window_title);
    setWindowIcon(GlobalFiles::InfoSettingIcon);
    ok_button->setDefault(true);
    ok_button->setFocus();
    // These disabled states must be set before set_tool_tips, which reads isEnabled() to decide
    // whether to add the reason text.
    set_default_checkBox->setDisabled(set_default_disabled);
    set_forced_checkBox->setDisabled(set_forced_disabled);
    if (disable_edit) {
        // The files combo box, OK and Cancel are left enabled, so a read-only dialog can still
        // browse the files.
        for (QWidget *editor : QList<QWidget *>{track_name_lineEdit, language_comboBox, delay_spin,
                                                set_default_checkBox, set_forced_checkBox, reset_button})
            editor->setDisabled(true);
        for (QCheckBox *box : more_flag_checkBoxes)
            box->setDisabled(true);
        if (character_set_comboBox)
            character_set_comboBox->setDisabled(true);
    }
    set_tool_tips();
    connect_signals();
}

void TrackInfoDialog::setup_layouts()
{
    const QString word = kind.word;
    auto *form = new QFormLayout;
    form->addRow(word + QStringLiteral(" Name:"), name_label);
    form->addRow(word + QStringLiteral(" Track Name:"), track_name_lineEdit);
    form->addRow(word + QStringLiteral(" Language:"), language_comboBox);
    form->addRow(word + QStringLiteral(" Delay:"), delay_spin);
    form->addRow(word + QStringLiteral(" Default State:"), set_default_checkBox);
    form->addRow(word + QStringLiteral(" Forced State:"), set_forced_checkBox);
    auto *more_flags = new QHBoxLayout;
    for (QCheckBox *box : more_flag_checkBoxes)
        more_flags->addWidget(box);
    form->addRow(word + QStringLiteral(" Track Flags:"), more_flags);
    if (character_set_comboBox) {
        form->addRow(word + QStringLiteral(" Character Set:"), character_set_comboBox);
        form->addRow(QStringLiteral("Detected Character Set:"), detected_character_set_label);
    }

    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(kind.picture_path).scaledToHeight(100, Qt::SmoothTransformation));

    auto *inner = new QGridLayout;
    inner->addWidget(files_comboBox, 0, 0);
    inner->addLayout(form, 1, 0, 5, 2);
    // A column span of -1 stretches the picture to the last column of the grid.
    inner->addWidget(picture, 1, 3, 5, -1);

    auto *buttons = new QHBoxLayout;
    // Empty labels with stretch 3 on each side centre the three buttons, which have stretch 2
    // each.
    buttons->addWidget(new QLabel, 3);
    buttons->addWidget(reset_button, 2);
    buttons->addWidget(ok_button, 2);
    buttons->addWidget(cancel_button, 2);
    buttons->addWidget(new QLabel, 3);

    auto *main_layout = new QGridLayout(this);
    main_layout->addLayout(inner, 0, 0, 2, 3);
    main_layout->addLayout(buttons, 2, 0, 1, -1);
    main_layout->setContentsMargins(20, 20, 20, 20);
}

void TrackInfoDialog::set_tool_tips()
{
    const QString lower = kind.word.toLower();
    const QString default_text = QStringLiteral("<nobr>set this %1 to be the default %1 track when play").arg(lower);
    const QString forced_text = QStringLiteral("<nobr>set this %1 to be the forced %1 track when play").arg(lower);
    // %1 takes the lowercase kind word and %2 the option, so for audio the forced tip ends with
    // "make this audio default and forced".
    const QString why = QStringLiteral("<br><b>Disabled</b> because option <b>make this %1 %2</b> is enabled on mux "
                                       "setting tab ");
    set_default_checkBox->setToolTip(set_default_checkBox->isEnabled()
                                         ? default_text
                                         : default_text + why.arg(lower, QStringLiteral("default")));
    set_forced_checkBox->setToolTip(set_forced_checkBox->isEnabled()
                                        ? forced_text
                                        : forced_text + why.arg(lower, QStringLiteral("default and forced")));
    set_default_checkBox->setToolTipDuration(12000);
    set_forced_checkBox->setToolTipDuration(12000);
}

void TrackInfoDialog::connect_signals()
{
    connect(files_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TrackInfoDialog::update_current_index);
    // textEdited fires only when the user types, not on setText, so this handler needs no
    // showing_values guard.
    connect(track_name_lineEdit, &QLineEdit::textEdited, this,
            [this](const QString &text) { current.track_name[current_index] = text; });
    connect(delay_spin, &QDoubleSpinBox::editingFinished, this, [this] {
        // Rounding to five decimals removes binary noise: 0.30000000000000004 times 100000 rounds
        // to 30000, which gives 0.3.
        current.delay[current_index] = std::round(delay_spin->value() * 100000.0) / 100000.0;
    });
    // The guard is needed because setCurrentIndex in show_current_values emits this signal.
    connect(language_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!showing_values)
            store_language();
    });
    connect(set_default_checkBox, &QCheckBox::toggled, this, [this](bool checked) {
        if (!showing_values)
            store_default(checked);
    });
    connect(set_forced_checkBox, &QCheckBox::toggled, this, [this](bool checked) {
        if (!showing_values)
            store_forced(checked);
    });
    // which indexes both more_flag_checkBoxes and more_flags(), so the order of the three check
    // box labels must match the order of the lists returned there.
    for (int which = 0; which < more_flag_checkBoxes.size(); ++which)
        connect(more_flag_checkBoxes.at(which), &QCheckBox::toggled, this, [this, which](bool checked) {
            if (!showing_values)
                more_flags(which)[current_index] = checked;
        });
    if (character_set_comboBox)
        connect(character_set_comboBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
            if (!showing_values)
                current.character_set[current_index] = text;
        });
    connect(reset_button, &QPushButton::clicked, this, &TrackInfoDialog::reset_setting);
    connect(ok_button, &QPushButton::clicked, this, [this] {
        // This is the only place that sets "yes"; state starts as "no".
        state = QStringLiteral("yes");
        accept();
    });
    connect(cancel_button, &QPushButton::clicked, this, [this] {
        state = QStringLiteral("no");
        reject();
    });
}

QList<bool> &TrackInfoDialog::more_flags(int which)
{
    // 0 selects set_original, 1 selects set_commentary, and any other value selects
    // set_hearing_impaired.
    return which == 0 ? current.set_original : which == 1 ? current.set_commentary : current.set_hearing_impaired;
}

void TrackInfoDialog::store_language()
{
    current.language[current_index] = language_comboBox->currentText();
}

// At most one file of a job is default, and at most one forced.
void TrackInfoDialog::store_default(bool checked)
{
    // For example, with {true,false,false}, checking index 2 gives {false,false,true}; unchecking
    // index 2 leaves the other entries as they were, since x && !false is x.
    for (int i = 0; i < current.set_default.size(); ++i)
        current.set_default[i] = i == current_index ? checked : current.set_default.at(i) && !checked;
}

void TrackInfoDialog::store_forced(bool checked)
{
    for (int i = 0; i < current.set_forced.size(); ++i)
        current.set_forced[i] = i == current_index ? checked : current.set_forced.at(i) && !checked;
}

// The dialog's own showing stores nothing, except that a language missing from the
// list is shown, and kept, as the list's first.
void TrackInfoDialog::show_current_values()
{
    // An empty files combo box, for example with zero tracks, leaves index 0 out of range, and -1
    // is caught here as well.
    if (current_index < 0 || current_index >= tracks_count)
        return;
    showing_values = true;
    // value() returns 0, false or an empty string for a missing entry instead of failing.
    delay_spin->setValue(current.delay.value(current_index));
    set_default_checkBox->setChecked(current.set_default.value(current_index));
    set_forced_checkBox->setChecked(current.set_forced.value(current_index));
    for (int which = 0; which < more_flag_checkBoxes.size(); ++which)
        more_flag_checkBoxes.at(which)->setChecked(more_flags(which).value(current_index));
    // findText returns -1 for a language not in the list, and qMax turns that into item 0.
    language_comboBox->setCurrentIndex(qMax(0, language_comboBox->findText(current.language.value(current_index))));
    track_name_lineEdit->setText(current.track_name.value(current_index));
    name_label->setText(current.name.value(current_index));
    if (character_set_comboBox) {
        character_set_comboBox->setCurrentIndex(
            qMax(0, character_set_comboBox->findText(current.character_set.value(current_index))));
        const QString path = current.path.value(current_index);
        // Detection runs again each time the file is shown; a file with an empty path shows no
        // detected set.
        detected_character_set_label->setText(path.isEmpty() ? QString() : detect_subtitle_charset(path).label());
    }
    showing_values = false;
    // This runs after the guard is lowered so that the language actually shown, item 0 for an
    // unknown one, is written back; it is skipped when the language list is empty.
    if (language_comboBox->count() > 0)
        store_language();
}

void TrackInfoDialog::update_current_index(int index)
{
    current_index = index;
    show_current_values();
}

void TrackInfoDialog::reset_setting()
{
    const int i = current_index;
    if (i < 0 || i >= tracks_count)
        return;
    // value(i, fallback) keeps the file's current value wherever default_value has no entry for
    // index i; name and path are never reset.
    current.language[i] = default_value.language.value(i, current.language.value(i));
    current.delay[i] = default_value.delay.value(i, current.delay.value(i));
    current.track_name[i] = default_value.track_name.value(i, current.track_name.value(i));
    // Resetting goes through store_default and store_forced, so restoring one file's default or
    // forced flag can clear that flag on the other files.
    store_default(default_value.set_default.value(i, current.set_default.value(i)));
    store_forced(default_value.set_forced.value(i, current.set_forced.value(i)));
    current.set_original[i] = default_value.set_original.value(i, current.set_original.value(i));
    current.set_commentary[i] = default_value.set_commentary.value(i, current.set_commentary.value(i));
    current.set_hearing_impaired[i] = default_value.set_hearing_impaired.value(i, current.set_hearing_impaired.value(i));
    if (kind.character_sets)
        current.character_set[i] = default_value.character_set.value(i, current.character_set.value(i));
    // Redisplays the file; its final store_language writes the language as normalised to the list.
    show_current_values();
}
