/*
 * Builds the exit confirmation: a warning picture, a message and two buttons, each of which stores
 * its choice in result and closes the dialog. The caller reads result after execute returns, and
 * it stays "Cancel" if the dialog is closed any other way.
 */
#include "CloseDialog.h"
#include "Startup/GlobalFiles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

CloseDialog::CloseDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Confirm Exit"));
    setWindowIcon(GlobalFiles::WarningCheckBigIcon);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(GlobalFiles::WarningCheckBigIconPath));
    auto *message = new QLabel(QStringLiteral("Are you sure you want to exit ?\nThis will stop current muxing"));
    stop_muxing_button = new QPushButton(QStringLiteral("Stop Muxing"));
    cancel_button = new QPushButton(QStringLiteral("Cancel"));
    stop_muxing_button->setAutoDefault(false);
    // Cancel is the default and Stop Muxing never becomes one, so pressing Enter keeps the run
    // going instead of stopping it.
    cancel_button->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(stop_muxing_button);
    buttons->addWidget(cancel_button);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->addWidget(picture, 0, 0, 2, 1);
    // An empty label in column 1 keeps a gap between the picture and the message.
    grid->addWidget(new QLabel, 0, 1);
    grid->addWidget(message, 0, 2, 2, 3);
    grid->addLayout(buttons, 2, 0, 1, -1);
    connect(stop_muxing_button, &QPushButton::clicked, this, [this] {
        result = QStringLiteral("Exit");
        close();
    });
    connect(cancel_button, &QPushButton::clicked, this, [this] {
        result = QStringLiteral("Cancel");
        close();
    });
}

void CloseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The layout has given the dialog its size by the first show; fixing it there stops the user
    // from resizing it.
    setFixedSize(size());
}
