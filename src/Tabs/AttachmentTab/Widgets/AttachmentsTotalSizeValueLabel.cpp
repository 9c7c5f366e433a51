/*
 * Shows a byte count as readable text and keeps the raw count, so the tab can add or subtract a
 * single file's size.
 */
#include "Tabs/AttachmentTab/Widgets/AttachmentsTotalSizeValueLabel.h"
#include "Startup/SharedFunctions.h"

AttachmentsTotalSizeValueLabel::AttachmentsTotalSizeValueLabel(QWidget *parent) : QLabel(parent)
{
    set_total_size(0);
}

void AttachmentsTotalSizeValueLabel::set_total_size(qint64 bytes)
{
    total_size_bytes = bytes;
    total_size_readable = get_readable_filesize(static_cast<double>(bytes));
    setText(total_size_readable);
}
