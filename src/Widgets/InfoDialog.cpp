/*
 * An information dialog with the big info picture, the info window icon and one OK button spanning
 * to the last column.
 */
#include "Widgets/InfoDialog.h"
#include "Startup/GlobalFiles.h"

InfoDialog::InfoDialog(const QString &window_title, const QString &message_text, QWidget *parent)
    : MessageDialog(window_title, message_text, GlobalFiles::InfoBigIconPath, GlobalFiles::InfoIconPath, parent)
{
    add_ok_button();
    place_buttons(true);
}

