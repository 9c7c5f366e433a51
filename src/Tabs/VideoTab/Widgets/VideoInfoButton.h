#pragma once
#include "Widgets/DisabledHint.h"

#include <QPushButton>

// "Media Info": the tree of the ticked videos; stays usable while the queue is busy.
class VideoInfoButton : public DisabledHint<QPushButton>
{
    Q_OBJECT
public:
    explicit VideoInfoButton(QWidget *parent = nullptr);

private:
    void show_media_info();
};
