#include "Tabs/SettingTab/SettingButton.h"
#include "Startup/GlobalFiles.h"

SettingButton::SettingButton(QWidget *parent) : QPushButton(parent)
{
    setIcon(GlobalFiles::SettingIcon);
    setToolTip(QStringLiteral("Options"));
}
