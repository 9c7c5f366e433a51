/*
 * Runs mkvmerge to identify one video and saves its answer to a file, and turns tool failures into
 * readable messages. identify_video returns false with such a message at whichever step fails.
 */
#include "Tabs/MuxSetting/Widgets/ExternalTools.h"
#include "Startup/AppPaths.h"
#include "Startup/ToolProcess.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>

QString abnormal_end_text(const QString &tool, int signal_number)
{
    // Termination signals sent from outside (kill, term, interrupt, hangup) read as "killed"; any
    // other signal, e.g. 11, reads as "crashed".
    switch (signal_number) {
    case SIGKILL:
    case SIGTERM:
    case SIGINT:
    case SIGHUP:
        return QStringLiteral("%1 was killed (signal %2)").arg(tool).arg(signal_number);
    default:
        return QStringLiteral("%1 crashed (signal %2)").arg(tool).arg(signal_number);
    }
}

QString failed_start_text(const QString &tool, const QString &program, const QString &reason)
{
    return QStringLiteral("%1 could not be started (looked for it at %2): %3").arg(tool, program, reason);
}

bool identify_video(const QString &video_path, const QString &output_file_path, QString *failure)
{
    auto fail = [failure](const QString &text) {
        if (failure)
            *failure = text;
        return false;
    };
    QFile output(output_file_path);
    // The output is opened and truncated first, so it exists and is empty even when a later check
    // fails.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("can't write %1: %2").arg(output_file_path, output.errorString()));
    if (!QFileInfo::exists(video_path))
        return fail(QStringLiteral("the video %1 no longer exists").arg(video_path));
    // The answer comes through a pipe and is written here, so a full disk is
    // reported as such instead of as a broken answer.
    ToolProcess tool;
    tool.set_standard_output_piped();
    if (!tool.run(AppPaths::MKVMERGE_PATH, {QStringLiteral("-J"), video_path}))
        return fail(failed_start_text(QStringLiteral("mkvmerge"), AppPaths::MKVMERGE_PATH, tool.error_string()));
    const QByteArray answer = tool.read_all_standard_output();
    // After a crash, the value from exit_code() is reported as the signal number.
    if (tool.crashed())
        return fail(abnormal_end_text(QStringLiteral("mkvmerge"), tool.exit_code()) +
                    QStringLiteral(" while identifying %1").arg(video_path));
    // A short write and a failed flush both count as failure, so a partly written answer is never
    // returned as success.
    if (output.write(answer) != answer.size() || !output.flush())
        return fail(QStringLiteral("can't write %1: %2").arg(output_file_path, output.errorString()));
    return true;
}
