/*
 * Builds the overwrite question from the names of outputs already in the destination folder,
 * relabelling the yes/no buttons as Overwrite and Cancel.
 */
#include "Tabs/MuxSetting/Widgets/ConfirmOverwriteOutputs.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"

#include <QPushButton>

ConfirmOverwriteOutputs::ConfirmOverwriteOutputs(const QStringList &existing_names, QWidget *parent)
    : YesNoDialog(parent)
{
    // With one name the text reads "1 file is already in…"; any other count uses "files are".
    const int count = existing_names.size();
    set_texts(QStringLiteral("Files Already Exist"),
              QStringLiteral("%1 %2 already in the destination folder and will be replaced:\n%3")
                  .arg(count)
                  .arg(count == 1 ? QStringLiteral("file is") : QStringLiteral("files are"))
                  .arg(first_few(existing_names)));
    yes_button->setText(QStringLiteral("Overwrite"));
    no_button->setText(QStringLiteral("Cancel"));
}
