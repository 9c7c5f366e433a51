/*
 * Applies the centred display look and uses the given hint as tool tip.
 */
#include "Widgets/InfoCellDialogTabComboBox.h"

InfoCellDialogTabComboBox::InfoCellDialogTabComboBox(const QString &hint, QWidget *parent) : DisplayComboBox(parent)
{
    use_centred_look();
    setToolTip(hint);
}
