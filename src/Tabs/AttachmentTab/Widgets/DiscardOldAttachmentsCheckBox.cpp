/*
 * A check box whose every toggle writes its state straight into
 * GlobalSetting::ATTACHMENT_DISCARD_OLD.
 */
#include "Tabs/AttachmentTab/Widgets/DiscardOldAttachmentsCheckBox.h"

DiscardOldAttachmentsCheckBox::DiscardOldAttachmentsCheckBox(QWidget *parent) : DisabledHint<QCheckBox>(parent)
{
    setText(QStringLiteral("Discard Old Attachments "));
    connect(this, &QCheckBox::toggled, this, [](bool state) { GlobalSetting::ATTACHMENT_DISCARD_OLD = state; });
}
