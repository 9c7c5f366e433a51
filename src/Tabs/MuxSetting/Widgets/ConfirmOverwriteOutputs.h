#pragma once
#include "Widgets/YesNoDialog.h"

#include <QStringList>

// Asked once before a run when outputs already sit in the destination folder.
// `result` is "Yes" only for "Overwrite".
class ConfirmOverwriteOutputs : public YesNoDialog
{
    Q_OBJECT
public:
    explicit ConfirmOverwriteOutputs(const QStringList &existing_names, QWidget *parent = nullptr);
    void execute() { exec(); }
};
