/*
 * Declares the error dialog with its OK and log buttons.
 */
#pragma once
#include "Widgets/MessageDialog.h"

class ErrorDialog : public MessageDialog
{
    Q_OBJECT
public:
    ErrorDialog(const QString &window_title, const QString &message, QWidget *parent = nullptr);

};
