/*
 * Counts a run's finished and failed jobs, sums the sizes of the successful ones before and after,
 * and words the result. Jobs not yet done count in neither, so done plus failed can be less than
 * total.
 */
#include "Tabs/MuxSetting/Widgets/RunSummary.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"

#include <QFileInfo>

RunSummary summarise_run(const JobList &jobs, const QList<qint64> &sizes_before, const QString &destination,
                         RunSummary::Ending ending)
{
    RunSummary summary;
    summary.ending = ending;
    summary.total = jobs.size();
    summary.folder = destination;
    bool all_in_place = true;
    QString first_source_folder;
    for (int n = 0; n < jobs.size(); ++n) {
        const SingleJobData job = jobs.at(n);
        if (!job.done)
            continue;
        if (job.error_occurred) {
            ++summary.failed;
            continue;
        }
        ++summary.done;
        // value(n) gives 0 when sizes_before has no entry for this job, so such a job adds nothing
        // to the size before.
        summary.size_before += sizes_before.value(n);
        // An in-place edit is measured at the video itself, a new file at its place in the
        // destination.
        const QString output = job.used_mkvpropedit ? job.video_name_absolute : job_output_file(job, destination);
        summary.size_after += QFileInfo(output).size();
        // A single successful job that wrote a new file keeps the destination as the folder.
        all_in_place = all_in_place && job.used_mkvpropedit;
        if (first_source_folder.isEmpty())
            first_source_folder = QFileInfo(job.video_name_absolute).absolutePath();
    }
    // Edits in place leave nothing in the destination: point at the videos instead.
    if (summary.done > 0 && all_in_place)
        summary.folder = first_source_folder;
    return summary;
}

QString run_ending_title(RunSummary::Ending ending)
{
    switch (ending) {
    case RunSummary::Ending::Finished: return QStringLiteral("Muxing finished");
    case RunSummary::Ending::Paused: return QStringLiteral("Muxing paused");
    case RunSummary::Ending::PausedOnError: return QStringLiteral("Muxing paused on an error");
    case RunSummary::Ending::Cancelled: return QStringLiteral("Muxing cancelled");
    }
    // Reached only for a value outside the four endings.
    return QString();
}

QString run_counts_text(const RunSummary &summary)
{
    return QStringLiteral("%1 done, %2 failed").arg(summary.done).arg(summary.failed);
}

QString run_summary_text(const RunSummary &summary)
{
    QString word;
    switch (summary.ending) {
    case RunSummary::Ending::Finished: word = QStringLiteral("Finished"); break;
    case RunSummary::Ending::Paused: word = QStringLiteral("Paused"); break;
    case RunSummary::Ending::PausedOnError: word = QStringLiteral("Paused on an error"); break;
    case RunSummary::Ending::Cancelled: word = QStringLiteral("Cancelled"); break;
    }
    QString text = word + QStringLiteral(": ") + run_counts_text(summary);
    // Sizes follow only when a job ended well; with 0 done and 3 failed on cancel, the line stops
    // at "Cancelled: 0 done, 3 failed".
    if (summary.done > 0)
        text += QStringLiteral(". %1 before, %2 after")
                    .arg(get_readable_filesize(static_cast<double>(summary.size_before)),
                         get_readable_filesize(static_cast<double>(summary.size_after)));
    return text;
}
