/*
 * Shared base for message dialogs: the constructor makes the labels and layouts, subclasses add
 * buttons with add_button or add_ok_button, then call place_buttons to put picture, gap, message
 * and buttons into the grid. The constructor places nothing itself, so a subclass can lay out its
 * own grid instead. The size is frozen on showing.
 */
#include "Widgets/MessageDialog.h"
#include "Desktop/LocalOpener.h"
#include "Startup/GlobalFiles.h"

#include <QIcon>
#include <QPixmap>

MessageDialog::MessageDialog(const QString &window_title_text, const QString &message_text,
                             const QString &picture_path, const QString &window_icon_path, QWidget *parent)
    : QDialog(parent), window_title(window_title_text)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(window_title);
    setWindowIcon(QIcon(window_icon_path));
    message = new QLabel(message_text, this); // OkDialog never lays it out; the parent still owns it
    messageIcon = new QLabel;
    messageIcon->setPixmap(QPixmap(picture_path));
    buttons_layout = new QHBoxLayout;
    main_layout_grid = new QGridLayout(this);
    main_layout_grid->setContentsMargins(20, 20, 20, 20);
}

void MessageDialog::place_buttons(bool to_last_column)
{
    main_layout_grid->addWidget(messageIcon, 0, 0, 2, 1);
    // An empty label forms the gap column between picture and message.
    main_layout_grid->addWidget(new QLabel, 0, 1, 1, 1);
    main_layout_grid->addWidget(message, 0, 2, 2, 3);
    // A span of -1 stretches the button row to the last column; otherwise it stays in column 4.
    main_layout_grid->addLayout(buttons_layout, 2, 4, 1, to_last_column ? -1 : 1);
}

QPushButton *MessageDialog::add_button(const QString &text)
{
    auto *button = new QPushButton(text);
    // Only the first button added becomes the default.
    if (buttons_layout->count() == 0)
        button->setDefault(true);
    buttons_layout->addWidget(button);
    return button;
}

QPushButton *MessageDialog::add_ok_button()
{
    QPushButton *ok = add_button(QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    return ok;
}

void MessageDialog::set_default_button(QPushButton *button)
{
    // Both flags are cleared so an auto-default button holding the focus can't take Enter.
    for (int i = 0; i < buttons_layout->count(); ++i) {
        if (auto *other = qobject_cast<QPushButton *>(buttons_layout->itemAt(i)->widget())) {
            other->setDefault(false);
            other->setAutoDefault(false);
        }
    }
    button->setDefault(true);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show; after the first one the size is already fixed, so it stays what the
    // layout first gave.
    setFixedSize(size());
}

void MessageDialog::execute()
{
    exec();
}

void MessageDialog::increase_message_font_size(int value)
{
    QFont font = message->font();
    font.setPointSize(font.pointSize() + value);
    message->setFont(font);
}

void open_muxing_log_file()
{
    // Reads the log path at call time, so a changed path is followed.
    LocalOpener::open_local_path(GlobalFiles::MuxingLogFilePath);
}
