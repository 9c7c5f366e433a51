#pragma once
#include "Widgets/DisplayComboBox.h"

// Picks which of a job's files a detail dialog shows ("Subtitle #1", "Subtitle #2", ...).
class InfoCellDialogTabComboBox : public DisplayComboBox
{
    Q_OBJECT
public:
    explicit InfoCellDialogTabComboBox(const QString &hint, QWidget *parent = nullptr);
};
