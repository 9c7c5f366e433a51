#pragma once
#include "Widgets/MessageDialog.h"

// A finished run: a picture, the title and the two buttons, no text.
class OkDialog : public MessageDialog
{
    Q_OBJECT
public:
    explicit OkDialog(const QString &window_title, QWidget *parent = nullptr);
};
