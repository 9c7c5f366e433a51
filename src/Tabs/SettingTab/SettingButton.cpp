/*
 * A button with an 18-by-18 Options icon that opens SettingDialog modally when clicked.
 */
#include "Tabs/SettingTab/SettingButton.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/SettingTab/SettingDialog.h"

SettingButton::SettingButton(QWidget *parent) : QPushButton(parent)
{
    setIcon(GlobalFiles::SettingIcon);
    setIconSize(QSize(18, 18));
    setText(QStringLiteral(" Options"));
    connect(this, &QPushButton::clicked, this, &SettingButton::open_setting_dialog);
}

void SettingButton::open_setting_dialog()
{
    // A fresh dialog each click, so it shows the current defaults.
    SettingDialog dialog;
    dialog.execute();
}
