/*
 * Sets up the program's paths at start-up: the resources folder and its sub-folders, the working
 * folders under the system temporary directory, fixed file paths inside them, and the two tool
 * paths with PATH as a fallback. set_resources_folder and create_working_folders must run before
 * set_working_file_paths, which reads ToolsFolderPath, LanguagesFolderPath and TempFolderPath.
 * resolve_tool_paths must run after it. delete_old_media_files clears the MediaInfo folder.
 */
#include "Startup/AppPaths.h"
#include "Startup/SharedFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace {
void make_folder(const QString &path)
{
    // An existing folder is left as it is. mkpath also creates missing parents, and its failure
    // becomes an exception.
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("Can't create the working folder %1").arg(path).toStdString());
}

bool is_program(const QString &path)
{
    QFileInfo info(path); // follows the link: a dangling one is no program
#ifdef Q_OS_WIN
    // The tool paths carry no extension, so on Windows the .exe beside them is tried as well.
    if (!info.exists())
        info.setFile(path + QStringLiteral(".exe"));
#endif
    return info.isFile() && info.isExecutable();
}
} // namespace

void AppPaths::set_resources_folder(const QString &executable_folder)
{
    const QString folder = QFileInfo(executable_folder).absoluteFilePath();
    resources_folder = get_file_name_absolute_path(QStringLiteral("Resources"), folder);
    const QString installed = QDir::cleanPath(folder + QStringLiteral("/../share/quendle"));
    // Example: an executable in /usr/bin, with no /usr/bin/Resources and an existing
    // /usr/share/quendle, gives the installed layout. A Resources folder beside the executable
    // always takes precedence.
    installed_layout = !QFileInfo(resources_folder).isDir() && QFileInfo(installed).isDir();
    if (installed_layout)
        resources_folder = QDir::toNativeSeparators(installed);
    FontFolderPath = get_file_name_absolute_path(QStringLiteral("Fonts"), resources_folder);
    IconFolderPath = get_file_name_absolute_path(QStringLiteral("Icons"), resources_folder);
    ToolsFolderPath = get_file_name_absolute_path(QStringLiteral("Tools"), resources_folder);
    LanguagesFolderPath = get_file_name_absolute_path(QStringLiteral("Languages"), resources_folder);
}

QString create_temp_folder_path()
{
    // The same folder under the temporary directory on every run, created if missing.
    const QString path = get_file_name_absolute_path(QStringLiteral("Quendle"), QDir::tempPath());
    make_folder(path);
    return path;
}

void AppPaths::create_working_folders()
{
    TempFolderPath = create_temp_folder_path();
    MergeLogsFolderPath = get_file_name_absolute_path(QStringLiteral("Logs"), TempFolderPath);
    MediaInfoFolderPath = get_file_name_absolute_path(QStringLiteral("MediaInfo"), TempFolderPath);
    make_folder(MergeLogsFolderPath);
    make_folder(MediaInfoFolderPath);
}

void delete_old_media_files()
{
    QDir folder(AppPaths::MediaInfoFolderPath);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // Links, even those leading to folders, are removed as links. A failed removal is ignored.
        if (entry.isDir() && !entry.isSymLink())
            continue; // sub-folders stay, silently
        QFile::remove(entry.absoluteFilePath());
    }
}

void AppPaths::set_working_file_paths()
{
    LanguagesFilePath = get_file_name_absolute_path(QStringLiteral("iso639_language_list.json"), LanguagesFolderPath);
    AppLogFilePath = get_file_name_absolute_path(QStringLiteral("app_log.txt"), TempFolderPath);
    MuxingLogFilePath = get_file_name_absolute_path(QStringLiteral("muxing_log_file.txt"), TempFolderPath);
    mkvpropeditJsonJobFilePath = get_file_name_absolute_path(QStringLiteral("mkvpropeditJob.json"), TempFolderPath);
    mkvmergeJsonJobFilePath = get_file_name_absolute_path(QStringLiteral("MkvmergeJob.json"), TempFolderPath);
    mkvmergeJsonInfoFilePath = get_file_name_absolute_path(QStringLiteral("MkvmergeInfo.json"), TempFolderPath);
    SettingJsonInfoFilePath = get_file_name_absolute_path(QStringLiteral("setting.json"), TempFolderPath);
    MKVMERGE_PATH = get_file_name_absolute_path(QStringLiteral("mkvmerge"), ToolsFolderPath);
    MKVPROPEDIT_PATH = get_file_name_absolute_path(QStringLiteral("mkvpropedit"), ToolsFolderPath);
}

QStringList AppPaths::resolve_tool_paths()
{
    QStringList missing;
    // Pointers let a program found on PATH replace the stored path in place.
    for (QString *path : {&MKVMERGE_PATH, &MKVPROPEDIT_PATH}) {
        if (is_program(*path))
            continue;
        const QString name = QFileInfo(*path).fileName();
        // Example: with no usable Tools/mkvmerge but an mkvmerge on PATH, MKVMERGE_PATH becomes
        // that program. With neither, the name mkvmerge is returned as missing.
        const QString on_path = QStandardPaths::findExecutable(name);
        if (on_path.isEmpty())
            missing << name;
        else
            *path = on_path;
    }
    return missing;
}
