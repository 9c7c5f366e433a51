/*
 * The Videos file table, reporting ticks and unticks per row as separate signals.
 */
#pragma once
#include "Widgets/CheckableFilesTable.h"

class VideoTable : public CheckableFilesTable
{
    Q_OBJECT
public:
    explicit VideoTable(QWidget *parent = nullptr);

signals:
    void update_checked_video_signal(int row);
    void update_unchecked_video_signal(int row);
};
