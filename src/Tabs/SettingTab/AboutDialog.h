/*
 * Declares the About dialog with its labels and OK button as members; fix_size fixes the height
 * and makes the width 30 pixels wider than the laid-out width.
 */
#pragma once
#include "Widgets/FixedSizeDialog.h"

class QLabel;
class QPushButton;
class TelegramLabel;
class TwitterLabel;

// The application's icon, name and version, and the project's pages.
class AboutDialog : public FixedSizeDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    QLabel *version_label;
    QLabel *home_page_label;
    QLabel *issues_page_label;
    TwitterLabel *twitter_label;
    TelegramLabel *telegram_label;
    QPushButton *ok_button;

protected:
    void fix_size() override { setFixedSize(width() + 30, height()); }
};
