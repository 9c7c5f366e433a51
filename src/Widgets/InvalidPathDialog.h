/*
 * Declares the invalid-path message dialog.
 */
#pragma once
#include "Widgets/MessageDialog.h"

class InvalidPathDialog : public MessageDialog
{
    Q_OBJECT
public:
    /* With no arguments it shows the default title and prompt. */
    explicit InvalidPathDialog(const QString &window_title = QStringLiteral("Invalid Path"),
                               const QString &message = QStringLiteral("Please Enter a Valid Path"),
                               QWidget *parent = nullptr);
};
