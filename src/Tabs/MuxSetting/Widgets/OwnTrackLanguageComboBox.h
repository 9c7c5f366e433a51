#pragma once
#include "Widgets/DisabledHint.h"
#include "Widgets/LongDropDown.h"

#include <QComboBox>
#include <QStringList>

// The language of the videos' own tracks that the naming rule names: no language
// (no rule) first, then the shared language list, its rows laid out only while open.
class OwnTrackLanguageComboBox : public LongDropDown<DisabledHint<QComboBox>>
{
    Q_OBJECT
public:
    explicit OwnTrackLanguageComboBox(const QStringList &languages, QWidget *parent = nullptr);
};
