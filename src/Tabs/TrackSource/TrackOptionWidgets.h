#pragma once
#include "Tabs/TrackSource/TrackSourceKind.h"
#include "Widgets/DisabledHint.h"
#include "Widgets/LongDropDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

// The per-tab options of a subtitle or audio source; each writes its tab's entry.

class TrackLanguageComboBox : public LongDropDown<DisabledHint<QComboBox>>
{
    Q_OBJECT
public:
    TrackLanguageComboBox(const TrackSourceKind &kind, int tab_index, QWidget *parent = nullptr);
};

class TrackNameLineEdit : public DisabledHint<QLineEdit>
{
    Q_OBJECT
public:
    TrackNameLineEdit(const TrackSourceKind &kind, int tab_index, QWidget *parent = nullptr);
    // Replaces the text as typing would, so the tab's entry follows.
    void type_name(const QString &name);
};

class TrackDelayDoubleSpinBox : public DisabledHint<QDoubleSpinBox>
{
    Q_OBJECT
public:
    TrackDelayDoubleSpinBox(const TrackSourceKind &kind, int tab_index, QWidget *parent = nullptr);
    // A value typed and confirmed with Enter.
    void enter_delay(double seconds);

private:
    void write_delay();

    const TrackSourceKind &kind;
    int tab_index;
};

// "Set Default" and "Set Forced": at most one tab of a kind holds either.
class TrackFlagCheckBox : public DisabledHint<QCheckBox>
{
    Q_OBJECT
public:
    enum class Flag { Default, Forced };
    TrackFlagCheckBox(const TrackSourceKind &kind, Flag flag, int tab_index, QWidget *parent = nullptr);
    // Shows the global state again: tick, enabled state and tool tip.
    void update_check_state();

private:
    TabMap<bool> &flags() const;
    bool disabled_by_mux_setting() const;

    const TrackSourceKind &kind;
    Flag flag;
    int tab_index;
};

// "Auto" follows each file's detected character set; a fixed one is used for every file.
class TrackCharacterSetComboBox : public DisabledHint<QComboBox>
{
    Q_OBJECT
public:
    TrackCharacterSetComboBox(const TrackSourceKind &kind, int tab_index, QWidget *parent = nullptr);
};

class TrackMuxAtTop : public DisabledHint<QCheckBox>
{
    Q_OBJECT
public:
    TrackMuxAtTop(const TrackSourceKind &kind, int tab_index, QWidget *parent = nullptr);
};

// "Original Language", "Commentary", "Hearing Impaired": any number of tabs may tick them.
class TrackMoreFlagCheckBox : public DisabledHint<QCheckBox>
{
    Q_OBJECT
public:
    enum Flag { Original, Commentary, HearingImpaired };
    TrackMoreFlagCheckBox(const TrackSourceKind &kind, Flag flag, int tab_index, QWidget *parent = nullptr);
    static QString text_of(Flag flag);
    // The tab map the flag is kept in.
    static TabMap<bool> &flags_of(const TrackSourceKind &kind, Flag flag);
};
