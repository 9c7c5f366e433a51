#pragma once
#include <QString>

// One track of a video as the identification reports it.
struct SingleTrackData {
    QString codec;
    QString id;
    QString is_default;
    QString is_forced;
    QString language;
    QString track_name;
};
