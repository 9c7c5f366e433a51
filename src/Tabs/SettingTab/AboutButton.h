#pragma once
#include <QPushButton>

// " About" in the Options dialog.
class AboutButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AboutButton(QWidget *parent = nullptr);

    void open_about_dialog();
};
