#pragma once
#include "Widgets/DisabledHint.h"

#include <QComboBox>

// Forces a default duration (frame rate) on the videos; "Default" leaves them as they are.
class VideoDefaultDurationFPSComboBox : public DisabledHint<QComboBox>
{
    Q_OBJECT
public:
    explicit VideoDefaultDurationFPSComboBox(QWidget *parent = nullptr);
};
