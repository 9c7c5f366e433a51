#pragma once
#include "Widgets/MessageDialog.h"

class WarningDialog : public MessageDialog
{
    Q_OBJECT
public:
    WarningDialog(const QString &window_title, const QString &message, QWidget *parent = nullptr);
    // Shown without blocking; deletes itself when closed.
    void execute_wth_no_block();
};
