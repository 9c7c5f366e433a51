/*
 * Drives the three-state make-default box for audio or subtitle tracks. Each state change may
 * first be confirmed in a dialog, then is written into the shared GlobalSetting flags that a
 * MakeDefaultKind points at. Audio and subtitle differ only in the pointers and words their
 * factories hand in, so one code path serves both. Every change runs through state_changed, which
 * ends in switch_off, make_semi or make_full. stop_check lets that method set the box's state
 * itself without reacting to its own change. When the rule turns on, it clears the tab default
 * (and, when fully ticked, the forced) mark it overrides.
 */
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultCheckBox.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/ConfirmCheckMakeThisTrackDefault.h"

namespace {
// The last tab whose entry is true, -1 when none.
int marked_tab(const TabMap<bool> &marks)
{
    // Because found is overwritten on each true entry, the last true key in the map's key order
    // wins: for example, {0: true, 2: true} gives 2.
    int found = -1;
    for (int tab : marks.keys())
        if (marks.value(tab))
            found = tab;
    return found;
}
} // namespace

MakeDefaultKind MakeDefaultKind::audio()
{
    using G = GlobalSetting;
    // Every pointer is the address of a GlobalSetting static, so a change the box makes is seen by
    // everything that reads those settings.
    return {QStringLiteral("Make This Audio Default  : "),
            QStringLiteral("audio"),
            &G::AUDIO_SET_DEFAULT,
            &G::AUDIO_SET_FORCED,
            &G::AUDIO_SET_DEFAULT_DISABLED,
            &G::AUDIO_SET_FORCED_DISABLED,
            &G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED,
            &G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED,
            &G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK};
}

MakeDefaultKind MakeDefaultKind::subtitle()
{
    using G = GlobalSetting;
    return {QStringLiteral("Make This Subtitle Default :"),
            QStringLiteral("subtitle"),
            &G::SUBTITLE_SET_DEFAULT,
            &G::SUBTITLE_SET_FORCED,
            &G::SUBTITLE_SET_DEFAULT_DISABLED,
            &G::SUBTITLE_SET_FORCED_DISABLED,
            &G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED,
            &G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED,
            &G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK};
}

MakeThisTrackDefaultCheckBox::MakeThisTrackDefaultCheckBox(const MakeDefaultKind &default_kind, QWidget *parent)
    : DisabledHint<QCheckBox>(parent), kind(default_kind)
{
    setText(kind.text);
    // Tristate lets the box cycle through unchecked, partly and fully checked; the partly checked
    // state carries the default-only rule.
    setTristate(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    set_tool_tip_hint_no_check();
    connect(this, &QCheckBox::stateChanged, this, &MakeThisTrackDefaultCheckBox::state_changed);
}

void MakeThisTrackDefaultCheckBox::set_rule_hint(const QString &hint)
{
    setToolTip(hint);
    // 12000 ms keeps the two-line rule hint on screen for twelve seconds.
    setToolTipDuration(12000);
}

void MakeThisTrackDefaultCheckBox::set_tool_tip_hint_no_check()
{
    set_rule_hint(QStringLiteral("<nobr>Partially checked means the %1 track will only be set default<br>"
                                 "Full checked means the %1 track will be set default and forced")
                      .arg(kind.track_type));
}

void MakeThisTrackDefaultCheckBox::set_tool_tip_hint_partially_check()
{
    set_rule_hint(QStringLiteral("<nobr>Partially checked means the %1 track will only be set default "
                                 "<b>(Activated)</b><br>"
                                 "Full checked means the %1 track will be set default and forced")
                      .arg(kind.track_type));
}

void MakeThisTrackDefaultCheckBox::set_tool_tip_hint_full_check()
{
    set_rule_hint(QStringLiteral("<nobr>Partially checked means the %1 track will only be set default<br>"
                                 "Full checked means the %1 track will be set default and forced "
                                 "<b>(Activated)</b>")
                      .arg(kind.track_type));
}

void MakeThisTrackDefaultCheckBox::state_changed(int state)
{
    // stop_check is raised while this method sets the box itself, so the nested stateChanged does
    // nothing.
    if (stop_check)
        return;
    // Both are looked up before branching: they show whether a tab's own default or forced option
    // is already set, and so whether a confirmation is needed.
    const int default_tab = marked_tab(*kind.set_default);
    const int forced_tab = marked_tab(*kind.set_forced);
    if (state == Qt::Unchecked) {
        switch_off();
    } else if (state == Qt::PartiallyChecked) {
        // Only an existing tab default conflicts with the default-only rule; a forced mark alone
        // needs no question.
        if (default_tab >= 0) {
            ConfirmCheckMakeThisTrackDefault dialog(kind.track_type);
            dialog.execute();
            if (dialog.result != QLatin1String("Yes")) {
                setCheckState(Qt::Unchecked); // runs the unticked step
                return;
            }
        }
        emit disable_combo_box(false);
        make_semi(default_tab);
    } else {
        // Full checking conflicts with either mark, and this dialog offers a third answer that
        // turns the rule off altogether.
        if (default_tab >= 0 || forced_tab >= 0) {
            ConfirmCheckMakeThisTrackDefaultWithUnCheckOption dialog(kind.track_type);
            dialog.execute();
            if (dialog.result == QLatin1String("Third")) {
                // The guard stops setCheckState from re-entering this method, so switch_off is
                // called directly afterwards.
                stop_check = true;
                setCheckState(Qt::Unchecked);
                switch_off();
                stop_check = false;
                return;
            }
            if (dialog.result != QLatin1String("Yes")) {
                // Back to the partly ticked rule the box had before; the forced mark stays.
                stop_check = true;
                emit disable_combo_box(false);
                setCheckState(Qt::PartiallyChecked);
                make_semi(default_tab);
                stop_check = false;
                return;
            }
        }
        emit disable_combo_box(false);
        make_full(default_tab, forced_tab);
    }
}

void MakeThisTrackDefaultCheckBox::switch_off()
{
    // true greys out the track combo box, and default_track is cleared, so no target survives
    // while the rule is off.
    emit disable_combo_box(true);
    set_tool_tip_hint_no_check();
    *kind.set_default_disabled = false;
    *kind.set_forced_disabled = false;
    *kind.semi_enabled = false;
    *kind.full_enabled = false;
    kind.default_track->clear();
}

void MakeThisTrackDefaultCheckBox::make_semi(int default_tab)
{
    set_tool_tip_hint_partially_check();
    // Only the default mark is cleared; a tab's forced mark survives, and the forced option stays
    // usable under the partly ticked rule.
    if (default_tab >= 0)
        (*kind.set_default)[default_tab] = false;
    *kind.set_default_disabled = true;
    *kind.set_forced_disabled = false;
    *kind.semi_enabled = true;
    *kind.full_enabled = false;
}

void MakeThisTrackDefaultCheckBox::make_full(int default_tab, int forced_tab)
{
    set_tool_tip_hint_full_check();
    // Both marks are cleared and both tab options disabled, so no tab setting competes with the
    // fully ticked rule.
    if (default_tab >= 0)
        (*kind.set_default)[default_tab] = false;
    if (forced_tab >= 0)
        (*kind.set_forced)[forced_tab] = false;
    *kind.set_default_disabled = true;
    *kind.set_forced_disabled = true;
    *kind.semi_enabled = false;
    *kind.full_enabled = true;
}
