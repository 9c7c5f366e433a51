/*
 * Builds a dialog for a path nothing else could open: a read-only path field with a copy button
 * and, for a file, its text in a monospaced, unwrapped, read-only view. Whether the path is a
 * folder decides the layout and size; text_view stays null for folders. The file is read once, in
 * the constructor, up to shown_bytes, with line endings made uniform.
 */
#include "Widgets/LocalPathViewer.h"
#include "Startup/InitializeScreenResolution.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Logs are small; a huge file is cut rather than freezing the window.
constexpr qint64 shown_bytes = 8 * 1024 * 1024;
} // namespace

LocalPathViewer::LocalPathViewer(const QString &path, QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QFileInfo info(path);
    const bool folder = info.isDir();
    // A path without a file name part, such as one ending in a separator, titles the window with
    // the whole path.
    setWindowTitle(info.fileName().isEmpty() ? path : info.fileName());
    auto *grid = new QGridLayout(this);
    auto *note = new QLabel(folder ? QStringLiteral("No application could open this folder. Its path:")
                                   : QStringLiteral("No application could open this file. Its path and content:"));
    path_lineEdit = new QLineEdit(QDir::toNativeSeparators(path));
    path_lineEdit->setReadOnly(true);
    copy_path_button = new QPushButton(QStringLiteral("Copy Path"));
    close_button = new QPushButton(QStringLiteral("Close"));
    close_button->setDefault(true);
    grid->addWidget(note, 0, 0, 1, 3);
    grid->addWidget(path_lineEdit, 1, 0, 1, 2);
    grid->addWidget(copy_path_button, 1, 2);
    // Next free grid row: the text view takes row 2 when present, pushing Close to row 3.
    int row = 2;
    if (!folder) {
        text_view = new QPlainTextEdit;
        text_view->setReadOnly(true);
        text_view->setLineWrapMode(QPlainTextEdit::NoWrap);
        text_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QString text = QString::fromUtf8(file.read(shown_bytes));
            // file.size() is the whole file, so the note appears only when bytes were left unread.
            if (file.size() > shown_bytes)
                text += QStringLiteral("\n[... the rest of the file is not shown]");
            // mkvmerge separates its progress reports with bare carriage returns.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            text_view->setPlainText(text);
        } else {
            // An unreadable file still gets the view, showing the error instead of the content.
            text_view->setPlainText(QStringLiteral("Can't read the file: ") + file.errorString());
        }
        grid->addWidget(text_view, row++, 0, 1, 3);
        // Scaled by the resolution factors, e.g. factors of 1.5 give 1140 by 720.
        resize(static_cast<int>(InitializeScreenResolution::width_factor * 760),
               static_cast<int>(InitializeScreenResolution::height_factor * 480));
    } else {
        // The folder's path comes already selected.
        path_lineEdit->selectAll();
        // A folder needs no text area, so only the layout's own height is used.
        resize(static_cast<int>(InitializeScreenResolution::width_factor * 560), sizeHint().height());
    }
    grid->addWidget(close_button, row, 2);
    // Column 0 takes all spare width, widening the path field it shares with column 1.
    grid->setColumnStretch(0, 1);
    connect(copy_path_button, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(path_lineEdit->text()); });
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);
}
