#pragma once
#include "Tabs/GlobalSetting.h"

#include <QString>

// While the queue holds unfinished jobs a disabled editing widget explains why:
// its last hint from a usable state, then the notice on a line of its own.
template <typename Base>
class DisabledHint : public Base
{
public:
    using Base::Base;

    QString hint_when_enabled;

    void setToolTip(const QString &text)
    {
        if (Base::isEnabled() || GlobalSetting::JOB_QUEUE_EMPTY)
            hint_when_enabled = text;
        Base::setToolTip(text);
    }

    void setEnabled(bool state)
    {
        Base::setEnabled(state);
        show_hint();
    }

    void setDisabled(bool state) { setEnabled(!state); }

protected:
    void show_hint()
    {
        if (!Base::isEnabled() && !GlobalSetting::JOB_QUEUE_EMPTY)
            Base::setToolTip(with_notice(hint_when_enabled));
        else
            Base::setToolTip(hint_when_enabled);
    }

    // A hint the widget builds from its own state (a resize, a tick) keeps the notice while
    // the queue keeps the widget disabled.
    void show_own_hint(const QString &text)
    {
        if (!Base::isEnabled() && !GlobalSetting::JOB_QUEUE_EMPTY)
            Base::setToolTip(with_notice(text));
        else
            setToolTip(text);
    }

private:
    static QString with_notice(const QString &hint)
    {
        return hint.isEmpty() ? QStringLiteral("<nobr>") + GlobalSetting::DISABLE_TOOLTIP
                              : QStringLiteral("<nobr>") + hint + QStringLiteral("<br>") + GlobalSetting::DISABLE_TOOLTIP;
    }
};
