/*
 * Builds a Yes/No message dialog. result starts as "No" and is set by whichever button closes the
 * dialog. set_texts later fills in the title, the message and an optional window icon.
 */
#include "Widgets/YesNoDialog.h"
#include "Startup/GlobalFiles.h"

YesNoDialog::YesNoDialog(QWidget *parent)
    : MessageDialog(QString(), QString(), GlobalFiles::WarningCheckBigIconPath, GlobalFiles::RefreshIconPath, parent)
{
    yes_button = add_button(QStringLiteral("Yes"));
    no_button = add_button(QStringLiteral("No"));
    // Yes also loses auto-default, so Return always declines.
    yes_button->setDefault(false);
    yes_button->setAutoDefault(false);
    no_button->setDefault(true);
    connect(yes_button, &QPushButton::clicked, this, [this] {
        result = QStringLiteral("Yes");
        close();
    });
    connect(no_button, &QPushButton::clicked, this, [this] {
        result = QStringLiteral("No");
        close();
    });
    place_buttons(false);
}

void YesNoDialog::set_texts(const QString &title, const QString &message_text, const QString &window_icon_path)
{
    window_title = title;
    setWindowTitle(title);
    message->setText(message_text);
    // An empty path keeps the window icon the dialog already has.
    if (!window_icon_path.isEmpty())
        setWindowIcon(QIcon(window_icon_path));
}
