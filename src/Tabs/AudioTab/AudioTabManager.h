#pragma once
#include "Tabs/GlobalSetting.h"

// The Audios tab; its source tabs come later, it already speaks to the tab manager.
class AudioTabManager : public GlobalSetting
{
    Q_OBJECT
public:
    explicit AudioTabManager(QWidget *parent = nullptr) : GlobalSetting(parent) {}
    void set_default_directory() {}

signals:
    void tab_clicked_signal();
    void activation_signal(bool state);
};
