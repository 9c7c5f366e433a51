/*
 * A critical message box titled "Error", with the missing files text as its detail and one OK
 * button.
 */
#include "Widgets/MissingFilesMessage.h"

MissingFilesMessage::MissingFilesMessage(const QString &error_text)
{
    setIcon(QMessageBox::Critical);
    setWindowTitle(QStringLiteral("Error"));
    setText(QStringLiteral("Missing Files"));
    setInformativeText(error_text);
    setStandardButtons(QMessageBox::Ok);
}
