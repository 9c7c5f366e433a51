#pragma once
#include "Tabs/TrackSource/KindClasses.h"

// The subtitle family's named classes.
QUENDLE_TRACK_SOURCE_FAMILY(Subtitle, TrackSourceKind::subtitle())
QUENDLE_TRACK_OPTION_FAMILY(Subtitle, TrackSourceKind::subtitle())
