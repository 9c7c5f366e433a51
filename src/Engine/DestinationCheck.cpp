/*
 * Checks a typed destination before a run and lists clashes between pending jobs and that
 * destination. verify_destination runs a fixed series of tests and returns at the first refusal
 * with log text, title and message filled in. The tests are empty text, a drive prefix on Windows,
 * whether the folder exists or can be made, a real write of a throwaway file, and a match with a
 * video source folder. A passing verdict carries only the resolved folder. The two list functions
 * skip jobs marked done and build on the shared output-naming helpers.
 */
#include "Engine/DestinationCheck.h"
#include "Startup/SharedFunctions.h"
#include "Engine/GlobalState.h"
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

bool is_video_source_folder(const QString &folder)
{
    // The comparison goes through same_file rather than string equality, so, as the header states,
    // another spelling of the same folder still counts.
    for (const QString &source : GlobalState::VIDEO_SOURCE_PATHS)
        if (same_file(source, folder))
            return true;
    return false;
}

DestinationVerdict verify_destination(const QString &typed)
{
    DestinationVerdict verdict;
    const QString invalid = QStringLiteral("Invalid Path");
    // Whitespace-only text counts as empty. A refused verdict has no folder, so callers test
    // passed() before they use folder.
    if (typed.trimmed().isEmpty())
        return {QString(), QStringLiteral("[WinError 998] Empty path is Not a valid path : [Empty Path]"), invalid,
                QStringLiteral("Enter a valid destination path")};
#ifdef Q_OS_WIN
    // Characters 1 and 2 must be a colon and a separator, as in "C:\" or "C:/". A relative path
    // fails here, and mid returns fewer characters for short text, so "C:" fails too.
    const QString drive = typed.mid(1, 2);
    if (drive != QLatin1String(":\\") && drive != QLatin1String(":/"))
        return {QString(), QStringLiteral("[WinError 999] Not a valid path : ") + typed, invalid,
                typed + QStringLiteral("\nisn't a valid path!")};
#endif
    const QString folder = typed_folder_path(typed);
    // mkpath also makes missing parent folders. On failure the message quotes the C library's text
    // for the current errno.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return {QString(), QStringLiteral("Can't create %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))),
                invalid, typed + QStringLiteral("\nisn't a valid path!")};
    // A real write is the test for permission. The name is the current time in seconds with six
    // decimals, and NewOnly makes open fail rather than reuse a file that already exists.
    const QString test_name =
        QString::number(QDateTime::currentMSecsSinceEpoch() / 1000.0, 'f', 6) + QStringLiteral(".txt");
    QFile test_file(get_file_name_absolute_path(test_name, folder));
    // errorString is read before close and remove. The file is removed on failure as well, in case
    // open created it.
    if (!test_file.open(QIODevice::NewOnly) || test_file.write("Test") != 4 || !test_file.flush()) {
        const QString error = test_file.errorString();
        test_file.close();
        test_file.remove();
        return {QString(), QStringLiteral("Can't write in %1: %2").arg(folder, error), QStringLiteral("Permission Denied"),
                QStringLiteral("Quendle lacks write permissions on Destination folder")};
    }
    test_file.close();
    test_file.remove();
    // This check runs last, so a folder refused here has already been created and write-tested.
    // log_text stays empty for this refusal.
    if (is_video_source_folder(folder))
        return {QString(), QString(), invalid, QStringLiteral("Some Source and destination videos are in the same folder")};
    verdict.folder = folder;
    return verdict;
}

QStringList inputs_overwritten_by_outputs(const QList<SingleJobData> &jobs, const QString &destination)
{
    QStringList clashes;
    for (const SingleJobData &job : jobs) {
        // Finished jobs are skipped, so a partly done queue only reports clashes for pending
        // outputs.
        if (job.done)
            continue;
        const QString input = input_overwritten_by_output(job, destination);
        if (!input.isEmpty())
            clashes << input;
    }
    return clashes;
}

QStringList existing_output_names(const QList<SingleJobData> &jobs, const QString &destination)
{
    QStringList existing;
    for (const SingleJobData &job : jobs)
        if (!job.done && QFileInfo::exists(job_output_file(job, destination)))
            existing << change_file_extension_to_mkv(job.video_name);
    return existing;
}
