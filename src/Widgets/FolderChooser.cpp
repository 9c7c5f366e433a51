/*
 * Asks for an existing folder through the handler installed with set_handler, kept in a
 * function-local static, or, when that is empty, through QFileDialog::getExistingDirectory.
 */
#include "Widgets/FolderChooser.h"

#include <QFileDialog>

namespace {
FolderChooser::Handler &current_handler()
{
    static FolderChooser::Handler handler;
    return handler;
}
} // namespace

QString FolderChooser::choose_folder(QWidget *parent, const QString &caption, const QString &start_folder)
{
    if (current_handler())
        return current_handler()(parent, caption, start_folder);
    return QFileDialog::getExistingDirectory(parent, caption, start_folder);
}

void FolderChooser::set_handler(Handler handler)
{
    current_handler() = std::move(handler);
}
