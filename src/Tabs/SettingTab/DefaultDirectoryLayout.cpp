/*
 * One default-folder row: a label, a read-only line edit starting at folder, a clear button and a
 * choose button. Clearing empties the line edit, and a chosen folder replaces its text.
 */
#include "Tabs/SettingTab/DefaultDirectoryLayout.h"
#include "Tabs/SettingTab/DefaultDirectoryWidgets.h"

#include <QLabel>

DefaultDirectoryLayout::DefaultDirectoryLayout(const QString &label_text, const QString &folder)
{
    label = new QLabel(label_text);
    line_edit = new DefaultDirectoryLineEdit(folder);
    clear_button = new ClearSourceButton;
    source_button = new DefaultDirectorySourceButton;
    // The six folders line up behind the widest label.
    int widest = 0;
    // Measured with this label's own font. Because the width is a minimum, a longer label_text can
    // still widen the label.
    for (const char *text : {"Videos Directory: ", "Subtitles Directory: ", "Audios Directory: ",
                             "Chapters Directory: ", "Attachments Directory: ", "Destination Directory: "})
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(QString::fromLatin1(text)));
    label->setMinimumWidth(widest + 5);
    addWidget(label);
    addWidget(line_edit);
    addWidget(clear_button);
    addWidget(source_button);
    connect(clear_button, &ClearSourceButton::clear_signal, line_edit, &QLineEdit::clear);
    connect(source_button, &DefaultDirectorySourceButton::new_directory_signal, line_edit, &QLineEdit::setText);
}
