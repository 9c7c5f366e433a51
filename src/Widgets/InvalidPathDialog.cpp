/*
 * An error-styled dialog with only an OK button, its button row kept to one grid column.
 */
#include "Widgets/InvalidPathDialog.h"
#include "Startup/GlobalFiles.h"

InvalidPathDialog::InvalidPathDialog(const QString &window_title, const QString &message_text, QWidget *parent)
    : MessageDialog(window_title, message_text, GlobalFiles::ErrorBigIconPath, GlobalFiles::ErrorIconPath, parent)
{
    add_ok_button();
    place_buttons(false);
}
