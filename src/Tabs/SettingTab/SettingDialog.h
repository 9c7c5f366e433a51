#pragma once
#include "Widgets/FixedSizeDialog.h"

class QPushButton;
class SettingTabWidget;

// "Options": edits the user's defaults; "OK" stores them and rewrites setting.json.
class SettingDialog : public FixedSizeDialog
{
    Q_OBJECT
public:
    explicit SettingDialog(QWidget *parent = nullptr);

    // Throws std::runtime_error when setting.json cannot be written; DefaultOptions is replaced first.
    void save_new_settings();

    QString result = QStringLiteral("No");
    SettingTabWidget *setting_tab_widget;
    QPushButton *ok_button;
    QPushButton *cancel_button;

protected:
    void fix_size() override { setFixedHeight(height()); }

private:
    void ok_clicked();
};
