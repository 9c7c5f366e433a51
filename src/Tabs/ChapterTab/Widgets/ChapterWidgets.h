#pragma once
#include "Tabs/TrackSource/KindClasses.h"

// The chapter family's named classes.
QUENDLE_TRACK_SOURCE_FAMILY(Chapter, TrackSourceKind::chapter())
QUENDLE_KIND_TAB_CLASS(ChapterDelayDoubleSpinBox, TrackDelayDoubleSpinBox, TrackSourceKind::chapter())
