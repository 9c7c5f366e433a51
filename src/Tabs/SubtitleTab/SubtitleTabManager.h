#pragma once
#include "Tabs/GlobalSetting.h"

// The Subtitles tab; its source tabs come later, it already speaks to the tab manager.
class SubtitleTabManager : public GlobalSetting
{
    Q_OBJECT
public:
    explicit SubtitleTabManager(QWidget *parent = nullptr) : GlobalSetting(parent) {}
    void set_default_directory() {}

signals:
    void tab_clicked_signal();
    void activation_signal(bool state);
};
