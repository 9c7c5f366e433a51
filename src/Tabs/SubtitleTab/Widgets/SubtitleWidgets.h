#pragma once
#include "Tabs/TrackSource/KindClasses.h"

// The subtitle family's named classes.
QUENDLE_TRACK_SOURCE_FAMILY(Subtitle, TrackSourceKind::subtitle())
QUENDLE_TRACK_OPTION_FAMILY(Subtitle, TrackSourceKind::subtitle())
// Only subtitles are read as text with a character set.
QUENDLE_KIND_TAB_CLASS(SubtitleCharacterSetComboBox, TrackCharacterSetComboBox, TrackSourceKind::subtitle())
