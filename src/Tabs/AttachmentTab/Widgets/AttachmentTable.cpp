/*
 * Keeps GlobalSetting's attachment tick list in step with the table's check boxes and reports each
 * change by absolute path, so the tab can update its own list and total.
 */
#include "Tabs/AttachmentTab/Widgets/AttachmentTable.h"
#include "Tabs/GlobalSetting.h"

AttachmentTable::AttachmentTable(QWidget *parent) : CheckableFilesTable(parent)
{
    checking_row_updates = false;
    connect(this, &CheckableFilesTable::row_tick_changed, this, [this](int row, bool ticked) {
        // A row with no entry in the global tick list is ignored.
        if (row >= GlobalSetting::ATTACHMENT_FILES_CHECKING_LIST.size())
            return;
        GlobalSetting::ATTACHMENT_FILES_CHECKING_LIST[row] = ticked;
        const QString path = GlobalSetting::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.value(row);
        if (ticked)
            emit update_checked_attachment_signal(path);
        else
            emit update_unchecked_attachment_signal(path);
    });
}

void AttachmentTable::clear_table()
{
    setRowCount(0);
    clearSelection();
}
