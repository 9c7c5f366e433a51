/*
 * An error message dialog with wrapping text, an OK button that closes it and a button that opens
 * the muxing log, the buttons spanning to the last column.
 */
#include "Widgets/ErrorDialog.h"
#include "Startup/GlobalFiles.h"

ErrorDialog::ErrorDialog(const QString &window_title, const QString &message_text, QWidget *parent)
    : MessageDialog(window_title, message_text, GlobalFiles::ErrorBigIconPath, GlobalFiles::ErrorBigIconPath, parent)
{
    message->setWordWrap(true);
    add_ok_button();
    QPushButton *open_log = add_button(QStringLiteral("Open log file"));
    connect(open_log, &QPushButton::clicked, this, &open_muxing_log_file);
    place_buttons(true);
}

