/*
 * Binds the shared track tab manager and track selection setting to the subtitle kind, so each is
 * built from just a parent, plus a tab index for the setting.
 */
#pragma once
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Tabs/TrackSource/TrackTabManager.h"

// The Subtitles tab: numbered subtitle sources.
class SubtitleTabManager : public TrackTabManager
{
public:
    explicit SubtitleTabManager(QWidget *parent = nullptr) : TrackTabManager(TrackSourceKind::subtitle(), parent) {}
};

class SubtitleSelectionSetting : public TrackSelectionSetting
{
public:
    explicit SubtitleSelectionSetting(int tab_index, QWidget *parent = nullptr)
        : TrackSelectionSetting(TrackSourceKind::subtitle(), tab_index, parent) {}
};
