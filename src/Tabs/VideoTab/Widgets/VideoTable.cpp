/*
 * Splits each tick change of the shared table into a ticked or an unticked row signal.
 */
#include "Tabs/VideoTab/Widgets/VideoTable.h"

VideoTable::VideoTable(QWidget *parent) : CheckableFilesTable(parent)
{
    connect(this, &CheckableFilesTable::row_tick_changed, this, [this](int row, bool ticked) {
        if (ticked)
            emit update_checked_video_signal(row);
        else
            emit update_unchecked_video_signal(row);
    });
}
