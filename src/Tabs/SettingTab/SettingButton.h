#pragma once
#include <QPushButton>

// The preferences button in the tab bar's corner.
class SettingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit SettingButton(QWidget *parent = nullptr);
};
