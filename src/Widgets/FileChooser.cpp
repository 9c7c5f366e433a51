/*
 * Picks one file through the handler installed with set_handler or, when that is empty, through a
 * modal QFileDialog. The handler sits in a function-local static, so every call shares it.
 */
#include "Widgets/FileChooser.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {
FileChooser::Handler &current_handler()
{
    static FileChooser::Handler handler;
    return handler;
}
} // namespace

QString FileChooser::choose_file(QWidget *parent, Purpose purpose, const QString &caption, const QString &start_path,
                                 const QString &filter)
{
    // The handler is not given the filter.
    if (current_handler())
        return current_handler()(parent, purpose, caption, start_path);
    QFileDialog dialog(parent, caption, start_path, filter);
    if (purpose == Purpose::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The first "*.ext" in the filter gives the default suffix, e.g. "Subtitles (*.srt *.ass)"
        // yields "srt".
        const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
        if (suffix.hasMatch())
            dialog.setDefaultSuffix(suffix.captured(1));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling or an empty selection gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void FileChooser::set_handler(Handler handler)
{
    current_handler() = std::move(handler);
}
