/*
 * A success dialog showing only a centred picture, an OK button and a log button; it hides the
 * empty message and lays out its grid itself instead of calling place_buttons.
 */
#include "Widgets/OkDialog.h"
#include "Startup/GlobalFiles.h"

OkDialog::OkDialog(const QString &window_title, QWidget *parent)
    : MessageDialog(window_title, QString(), GlobalFiles::GoodJobIconPath, GlobalFiles::OkIconPath, parent)
{
    add_ok_button();
    QPushButton *open_log = add_button(QStringLiteral("Open log file"));
    connect(open_log, &QPushButton::clicked, this, &open_muxing_log_file);
    message->hide();
    main_layout_grid->addWidget(messageIcon, 0, 0, 3, 4, Qt::AlignCenter);
    main_layout_grid->addLayout(buttons_layout, 3, 1, 1, 2);
    main_layout_grid->setContentsMargins(10, 20, 10, 20);
}
