/*
 * A message dialog with the warning icons and a single OK button. execute_wth_no_block shows it
 * without blocking and lets Qt delete it on close.
 */
#include "Widgets/WarningDialog.h"
#include "Startup/GlobalFiles.h"

WarningDialog::WarningDialog(const QString &window_title, const QString &message_text, QWidget *parent)
    : MessageDialog(window_title, message_text, GlobalFiles::WarningCheckBigIconPath, GlobalFiles::WarningCheckIconPath, parent)
{
    add_ok_button();
    place_buttons(true);
}

void WarningDialog::execute_wth_no_block()
{
    setAttribute(Qt::WA_DeleteOnClose);
    show();
}
