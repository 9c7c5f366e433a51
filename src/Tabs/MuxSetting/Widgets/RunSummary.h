#pragma once
#include "Tabs/MuxSetting/Widgets/JobList.h"

#include <QList>
#include <QMetaType>
#include <QString>

// How a run stopped, and what it did: shown in the Mux Setting tab, on the
// launcher and in a desktop notification. Nothing of it is written to a file.
struct RunSummary {
    enum class Ending { Finished, Paused, PausedOnError, Cancelled };
    Ending ending = Ending::Finished;
    int done = 0;   // jobs that ended well
    int failed = 0; // jobs that ended with an error
    int total = 0;  // jobs in the queue
    qint64 size_before = 0; // of the videos whose jobs ended well
    qint64 size_after = 0;  // of their outputs
    QString folder;         // where the outputs are
};
Q_DECLARE_METATYPE(RunSummary)

// sizes_before holds each queued video's size at the time it was queued.
RunSummary summarise_run(const JobList &jobs, const QList<qint64> &sizes_before, const QString &destination,
                         RunSummary::Ending ending);

// "Muxing finished", "Muxing paused on an error"...
QString run_ending_title(RunSummary::Ending ending);
// "2 done, 1 failed"
QString run_counts_text(const RunSummary &summary);
// The tab's line: "Finished: 2 done, 1 failed. 24.1 MB before, 23.8 MB after"
QString run_summary_text(const RunSummary &summary);
