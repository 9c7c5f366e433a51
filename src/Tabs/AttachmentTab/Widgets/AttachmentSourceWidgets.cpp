/*
 * Builds the Attachments tab's source line edit and folder button with their texts. It gives the
 * clear button a confirmation function built on a dialog defined here.
 */
#include "Tabs/AttachmentTab/Widgets/AttachmentSourceWidgets.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/VideoTab/Widgets/VideoConfirmations.h"

// Defines the confirmation dialog type with its title, question and icon.
QUENDLE_CONFIRMATION(ClearAttachmentFilesDialog, "Clear Attachment Files",
                     "Are you sure ?\nThis will clear all attachment files", GlobalFiles::NoMarkIconPath)

AttachmentSourceLineEdit::AttachmentSourceLineEdit(QWidget *parent)
    : SourceLineEdit(QStringLiteral("Enter Attachment Folder Path"), {}, parent)
{
}

AttachmentSourceButton::AttachmentSourceButton(QWidget *parent)
    : SourceButton(QStringLiteral("Choose Attachment Folder"), {}, parent)
{
}

AttachmentClearButton::AttachmentClearButton(QWidget *parent)
    : ClearFilesButton(&confirmed<ClearAttachmentFilesDialog>, parent)
{
}
