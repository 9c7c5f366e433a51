#pragma once
#include "Startup/OrderedMap.h"
#include "Widgets/DisabledHint.h"

#include <QCheckBox>

// What differs between the audio and the subtitle make-default rule.
struct MakeDefaultKind {
    QString text;
    QString track_type; // the word of the confirmations: "audio" or "subtitle"
    TabMap<bool> *set_default;
    TabMap<bool> *set_forced;
    bool *set_default_disabled;
    bool *set_forced_disabled;
    bool *semi_enabled;
    bool *full_enabled;
    QString *default_track;

    static MakeDefaultKind audio();
    static MakeDefaultKind subtitle();
};

// Three states: partly ticked makes the chosen track default, fully ticked default and
// forced; while on, the rule takes over the tabs' own default (and forced) option.
class MakeThisTrackDefaultCheckBox : public DisabledHint<QCheckBox>
{
    Q_OBJECT
public:
    MakeThisTrackDefaultCheckBox(const MakeDefaultKind &kind, QWidget *parent = nullptr);

    void state_changed(int state);
    void set_tool_tip_hint_no_check();
    void set_tool_tip_hint_partially_check();
    void set_tool_tip_hint_full_check();

    bool stop_check = false;

signals:
    void disable_combo_box(bool disable);

private:
    void set_rule_hint(const QString &hint);
    void switch_off();
    void make_semi(int default_tab);
    void make_full(int default_tab, int forced_tab);

    MakeDefaultKind kind;
};

class MakeThisAudioDefaultCheckBox : public MakeThisTrackDefaultCheckBox
{
    Q_OBJECT
public:
    explicit MakeThisAudioDefaultCheckBox(QWidget *parent = nullptr)
        : MakeThisTrackDefaultCheckBox(MakeDefaultKind::audio(), parent)
    {
    }
};

class MakeThisSubtitleDefaultCheckBox : public MakeThisTrackDefaultCheckBox
{
    Q_OBJECT
public:
    explicit MakeThisSubtitleDefaultCheckBox(QWidget *parent = nullptr)
        : MakeThisTrackDefaultCheckBox(MakeDefaultKind::subtitle(), parent)
    {
    }
};
