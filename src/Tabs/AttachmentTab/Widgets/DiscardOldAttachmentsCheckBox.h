/*
 * Declares the check box for discarding old attachments, built on DisabledHint around QCheckBox.
 */
#pragma once
#include "Widgets/DisabledHint.h"

#include <QCheckBox>

class DiscardOldAttachmentsCheckBox : public DisabledHint<QCheckBox>
{
    Q_OBJECT
public:
    explicit DiscardOldAttachmentsCheckBox(QWidget *parent = nullptr);
};
