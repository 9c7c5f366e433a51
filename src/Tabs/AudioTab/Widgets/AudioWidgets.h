#pragma once
#include "Tabs/TrackSource/KindClasses.h"

// The audio family's named classes.
QUENDLE_TRACK_SOURCE_FAMILY(Audio, TrackSourceKind::audio())
QUENDLE_TRACK_OPTION_FAMILY(Audio, TrackSourceKind::audio())
