#pragma once
#include "Widgets/DisabledHint.h"
#include "Widgets/LongDropDown.h"

#include <QComboBox>
#include <QStringList>

// The one track number or language the make-default rule applies to; headers cannot be chosen.
class MakeThisTrackDefaultComboBox : public LongDropDown<DisabledHint<QComboBox>>
{
    Q_OBJECT
public:
    explicit MakeThisTrackDefaultComboBox(QWidget *parent = nullptr);

    // Replaces the entries and clears the choice.
    void addItems(const QStringList &texts);

    QStringList current_list;
};
