#pragma once
#include "Widgets/DisabledHint.h"

#include <QComboBox>
#include <QStringList>

// The one track number or language the make-default rule applies to; headers cannot be chosen.
class MakeThisTrackDefaultComboBox : public DisabledHint<QComboBox>
{
    Q_OBJECT
public:
    explicit MakeThisTrackDefaultComboBox(QWidget *parent = nullptr);

    // Replaces the entries and clears the choice.
    void addItems(const QStringList &texts);
    void showPopup() override;
    void hidePopup() override;

    QStringList current_list;
};
