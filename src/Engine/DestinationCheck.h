#pragma once
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"

#include <QList>
#include <QString>
#include <QStringList>

// The checks a destination passes before a run, shared by the window and the command line.
struct DestinationVerdict {
    QString folder;   // the folder to write into, when it passed
    QString log_text; // for the application log ("" when nothing is logged)
    QString title;    // of the refusal
    QString message;  // "" when it passed
    bool passed() const { return message.isEmpty(); }
};

// Not empty, a folder that exists or can be made, writable, and not a video folder
// under any spelling.
DestinationVerdict verify_destination(const QString &typed);

// Whether a folder is one of the video folders, also under another spelling.
bool is_video_source_folder(const QString &folder);

// The inputs that jobs not yet done would overwrite with their outputs.
QStringList inputs_overwritten_by_outputs(const QList<SingleJobData> &jobs, const QString &destination);
// Output names of jobs not yet done that already exist in the destination.
QStringList existing_output_names(const QList<SingleJobData> &jobs, const QString &destination);
