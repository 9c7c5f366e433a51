#pragma once
#include <QString>
#include <QStringList>

// Application-wide paths: resources, the working folder and its files, the tools.
// Fixed at start-up; only MuxingLogFilePath changes later.
class AppPaths
{
public:
    inline static QString resources_folder;
    inline static QString FontFolderPath;
    inline static QString IconFolderPath;
    inline static QString ToolsFolderPath;
    inline static QString LanguagesFolderPath;
    inline static QString MyFontPath;
    inline static QString LanguagesFilePath;
    inline static QString MKVMERGE_PATH;
    inline static QString MKVPROPEDIT_PATH;

    inline static QString TempFolderPath;
    inline static QString MergeLogsFolderPath;
    inline static QString MediaInfoFolderPath;

    inline static QString AppLogFilePath;
    inline static QString MuxingLogFilePath;
    inline static QString mkvpropeditJsonJobFilePath;
    inline static QString mkvmergeJsonJobFilePath;
    inline static QString mkvmergeJsonInfoFilePath;
    inline static QString SettingJsonInfoFilePath;

    // Resources/ inside the folder that holds the executable; where there is none,
    // ../share/quendle beside it (an installed copy, which takes the system's font).
    static void set_resources_folder(const QString &executable_folder);
    inline static bool installed_layout = false;
    // Keeps the tool links of Resources/Tools when they lead to a program, else takes
    // mkvmerge and mkvpropedit from PATH. Returns the names found in neither place.
    static QStringList resolve_tool_paths();
    // Creates Quendle, Logs and MediaInfo under the temporary directory; throws on failure.
    static void create_working_folders();
    static void set_working_file_paths();
};

QString create_temp_folder_path();
void delete_old_media_files();
