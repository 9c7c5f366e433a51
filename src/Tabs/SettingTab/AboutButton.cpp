/*
 * A button with the About icon and text that opens AboutDialog modally when clicked.
 */
#include "Tabs/SettingTab/AboutButton.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/SettingTab/AboutDialog.h"

AboutButton::AboutButton(QWidget *parent) : QPushButton(parent)
{
    setIcon(GlobalFiles::AboutIcon);
    setText(QStringLiteral(" About"));
    setToolTip(QStringLiteral("About Us"));
    connect(this, &QPushButton::clicked, this, &AboutButton::open_about_dialog);
}

void AboutButton::open_about_dialog()
{
    // A new dialog each click, destroyed when execute returns.
    AboutDialog dialog;
    dialog.execute();
}
