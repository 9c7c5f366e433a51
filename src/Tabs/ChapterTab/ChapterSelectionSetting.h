#pragma once
#include "Tabs/GlobalSetting.h"

// The Chapters tab; its file list comes later, it already speaks to the tab manager.
class ChapterSelectionSetting : public GlobalSetting
{
    Q_OBJECT
public:
    explicit ChapterSelectionSetting(QWidget *parent = nullptr) : GlobalSetting(parent) {}
    void set_default_directory() {}

signals:
    void tab_clicked_signal();
    void activation_signal(bool state);
};
