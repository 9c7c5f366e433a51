#pragma once
#include <QPushButton>

// " Options" in the tab bar's corner: opens the preferences.
class SettingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit SettingButton(QWidget *parent = nullptr);

    void open_setting_dialog();
};
