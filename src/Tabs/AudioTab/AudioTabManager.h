/*
 * Binds the shared track tab manager and track selection setting to the audio kind.
 */
#pragma once
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Tabs/TrackSource/TrackTabManager.h"

// The Audios tab: numbered audio sources.
class AudioTabManager : public TrackTabManager
{
public:
    explicit AudioTabManager(QWidget *parent = nullptr) : TrackTabManager(TrackSourceKind::audio(), parent) {}
};

class AudioSelectionSetting : public TrackSelectionSetting
{
public:
    // Each audio selection tab also receives its tab index.
    explicit AudioSelectionSetting(int tab_index, QWidget *parent = nullptr)
        : TrackSelectionSetting(TrackSourceKind::audio(), tab_index, parent) {}
};
