/*
 * Declares the information dialog with its single OK button.
 */
#pragma once
#include "Widgets/MessageDialog.h"

class InfoDialog : public MessageDialog
{
    Q_OBJECT
public:
    InfoDialog(const QString &window_title, const QString &message, QWidget *parent = nullptr);

};
