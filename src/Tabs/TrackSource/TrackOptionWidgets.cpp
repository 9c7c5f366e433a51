/*
 * Builds the per-tab option widgets of a subtitle or audio source. Each constructor sets up the
 * widget's look, then connects a user-change signal to a lambda or slot that writes the new value
 * into one of the kind's maps under this tab's index. The lambdas capture the kind by reference,
 * so it must outlive the widgets. Set Default and Set Forced are shared across tabs: ticking one
 * clears that flag for every tab of the kind, and update_check_state reads the shared map back so
 * each box shows the current state.
 */
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Engine/SubtitleCharset.h"
#include "Startup/InitializeScreenResolution.h"
#include "Widgets/LanguageListModel.h"
#include "Widgets/LongDropDown.h"

#include <QtMath>

TrackLanguageComboBox::TrackLanguageComboBox(const TrackSourceKind &kind, int tab_index, QWidget *parent)
    : LongDropDown<DisabledHint<QComboBox>>(parent)
{
    // A popup value of 0 makes the list honour setMaxVisibleItems instead of opening as a menu as
    // tall as the list.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    lay_out_rows_alike(this);
    setModel(LanguageListModel::shared(kind.languages));
    setMaxVisibleItems(8);
    // Widths follow the screen width with integer division; on a 1366 pixel screen this gives 1366
    // / 13 = 105 pixels.
    setMinimumWidth(screen_width() / 13);
    // findText gives -1 when the default language is not in the model, and index -1 leaves the box
    // with nothing chosen and empty text.
    const int start = findText(kind.default_language());
    setCurrentIndex(start);
    setToolTip(currentText());
    // The start index is set before this connection, so the initial choice writes nothing; the
    // constructor of the tab has already stored the default language.
    connect(this, &QComboBox::currentTextChanged, this, [this, &kind, tab_index](const QString &text) {
        (*kind.language)[tab_index] = text;
        setToolTip(text);
    });
}

TrackNameLineEdit::TrackNameLineEdit(const TrackSourceKind &kind, int tab_index, QWidget *parent)
    : DisabledHint<QLineEdit>(parent)
{
    // The placeholder and the tool tip are both the kind's word followed by " Track Name".
    const QString text = kind.word + QStringLiteral(" Track Name");
    setPlaceholderText(text);
    setToolTip(text);
    setClearButtonEnabled(true);
    setMinimumWidth(screen_width() / 10);
    setMaximumWidth(screen_width() / 8);
    // textEdited covers typing, pasting and the clear button, not changes made by the program.
    connect(this, &QLineEdit::textEdited, this,
            [&kind, tab_index](const QString &name) { (*kind.track_name)[tab_index] = name; });
}

void TrackNameLineEdit::type_name(const QString &name)
{
    // An unchanged name returns early, so no edit happens and nothing is written again.
    if (name == text())
        return;
    // Replacing the selection with insert goes through the edit path that textEdited reports,
    // unlike setText, so the handler above stores the name.
    selectAll();
    insert(name);
}

TrackDelayDoubleSpinBox::TrackDelayDoubleSpinBox(const TrackSourceKind &source_kind, int index, QWidget *parent)
    : DisabledHint<QDoubleSpinBox>(parent), kind(source_kind), tab_index(index)
{
    setDecimals(3);
    setRange(-9999.0, 9999.0);
    setSingleStep(0.5);
    setValue(0);
    setToolTip(kind.word + QStringLiteral(" Delay in second(s)"));
    setMaximumWidth(screen_width() / 16);
    // Only editingFinished writes the value, which happens on Enter or when focus leaves, so arrow
    // steps are stored once editing ends.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TrackDelayDoubleSpinBox::write_delay);
}

void TrackDelayDoubleSpinBox::enter_delay(double seconds)
{
    // setValue does not emit editingFinished, so the value is written directly afterwards.
    setValue(seconds);
    write_delay();
}

void TrackDelayDoubleSpinBox::write_delay()
{
    // Rounds to five decimals to drop floating point noise; for example 1.5 gives
    // qRound64(150000.0) = 150000, and 150000 / 100000.0 = 1.5.
    const double seconds = qRound64(value() * 100000.0) / 100000.0;
    // When the kind has a single delay, that one value is written and the per-tab map is left
    // alone.
    if (kind.single_delay)
        *kind.single_delay = seconds;
    else
        (*kind.delay)[tab_index] = seconds;
}

TrackFlagCheckBox::TrackFlagCheckBox(const TrackSourceKind &source_kind, Flag which, int index, QWidget *parent)
    : DisabledHint<QCheckBox>(parent), kind(source_kind), flag(which), tab_index(index)
{
    setText(flag == Flag::Default ? QStringLiteral("Set Default") : QStringLiteral("Set Forced"));
    connect(this, &QCheckBox::toggled, this, [this](bool ticked) {
        TabMap<bool> &map = flags();
        // Ticking clears the flag for every tab before setting this one, so at most one tab holds
        // it; unticking only clears this tab. Other tabs' boxes stay ticked on screen until their
        // update_check_state runs.
        if (ticked) {
            for (int tab : map.keys())
                map[tab] = false;
        }
        map[tab_index] = ticked;
    });
}

TabMap<bool> &TrackFlagCheckBox::flags() const
{
    return flag == Flag::Default ? *kind.set_default : *kind.set_forced;
}

bool TrackFlagCheckBox::disabled_by_mux_setting() const
{
    return flag == Flag::Default ? *kind.default_disabled : *kind.forced_disabled;
}

void TrackFlagCheckBox::update_check_state()
{
    setChecked(flags().value(tab_index));
    const bool disabled = disabled_by_mux_setting();
    // A box is disabled while the matching mux setting option is on, so this also re-enables it
    // once that option is off.
    setEnabled(!disabled);
    const QString what = flag == Flag::Default ? QStringLiteral("default") : QStringLiteral("forced");
    // %1 is used twice, so kind.lower fills both places.
    QString tip = QStringLiteral("<nobr>set the new %1 to be the %2 %1 track when play").arg(kind.lower, what);
    if (disabled) {
        tip += QStringLiteral("<br><b>Disabled</b> because option <b>make this %1 default%2</b> is enabled on mux "
                              "setting tab ")
                   .arg(kind.lower, flag == Flag::Default ? QString() : QStringLiteral(" and forced"));
    }
    setToolTip(tip);
    // The tool tip stays visible for 12 seconds.
    setToolTipDuration(12000);
}

TrackCharacterSetComboBox::TrackCharacterSetComboBox(const TrackSourceKind &kind, int tab_index, QWidget *parent)
    : DisabledHint<QComboBox>(parent)
{
    // The items are added before the connection, so filling the list writes nothing; the tab's
    // start value is set by the tab itself.
    addItems(character_set_choices());
    setMaxVisibleItems(8);
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setToolTip(QStringLiteral("<nobr>Character set of the %1 files<br><b>Auto</b>: the one detected for each file, "
                              "shown beside its name; UTF-8 and ASCII files need none")
                   .arg(kind.lower));
    connect(this, &QComboBox::currentTextChanged, this,
            [&kind, tab_index](const QString &text) { (*kind.character_set)[tab_index] = text; });
}

TrackMuxAtTop::TrackMuxAtTop(const TrackSourceKind &kind, int tab_index, QWidget *parent)
    : DisabledHint<QCheckBox>(parent)
{
    setText(QStringLiteral("Mux At Top"));
    setToolTip(kind.mux_at_top_tool_tip);
    connect(this, &QCheckBox::toggled, this, [&kind, tab_index](bool ticked) { (*kind.set_at_top)[tab_index] = ticked; });
}

TrackMoreFlagCheckBox::TrackMoreFlagCheckBox(const TrackSourceKind &kind, Flag flag, int tab_index, QWidget *parent)
    : DisabledHint<QCheckBox>(parent)
{
    setText(text_of(flag));
    // Both lists are indexed by the Flag value, so their order must stay Original, Commentary,
    // HearingImpaired.
    static const QStringList tips{QStringLiteral("<nobr>mark the new %1 as being in the video's original language"),
                                  QStringLiteral("<nobr>mark the new %1 as a commentary track"),
                                  QStringLiteral("<nobr>mark the new %1 as made for the hearing impaired")};
    setToolTip(tips.at(flag).arg(kind.lower));
    // The lambda holds a reference to the kind's map, so that map must live as long as the box.
    TabMap<bool> &map = flags_of(kind, flag);
    connect(this, &QCheckBox::toggled, this, [&map, tab_index](bool ticked) { map[tab_index] = ticked; });
}

QString TrackMoreFlagCheckBox::text_of(Flag flag)
{
    static const QStringList texts{QStringLiteral("Original Language"), QStringLiteral("Commentary"),
                                   QStringLiteral("Hearing Impaired")};
    return texts.at(flag);
}

TabMap<bool> &TrackMoreFlagCheckBox::flags_of(const TrackSourceKind &kind, Flag flag)
{
    return flag == Original ? *kind.set_original : flag == Commentary ? *kind.set_commentary : *kind.set_hearing_impaired;
}
