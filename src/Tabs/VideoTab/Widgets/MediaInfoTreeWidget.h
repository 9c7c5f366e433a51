#pragma once
#include "Widgets/TreeWidget.h"

// Tracks, attachments and chapters of the ticked videos, read from the cache.
class MediaInfoTreeWidget : public TreeWidget
{
    Q_OBJECT
public:
    // Throws std::runtime_error when a cache file is missing or lacks what it must hold.
    explicit MediaInfoTreeWidget(QWidget *parent = nullptr);

private:
    void setup_info();
};
