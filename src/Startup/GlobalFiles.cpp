#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QStandardPaths>
#include <stdexcept>

namespace {
QString icon_path(const char *file)
{
    return get_file_name_absolute_path(QString::fromLatin1(file), GlobalFiles::IconFolderPath);
}

QIcon load_icon(const QString &path)
{
    // A missing file gives an empty icon, no message.
    QPixmap pixmap(path);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

void make_folder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("Can't create the working folder %1").arg(path).toStdString());
}

// Where fonts-open-sans (Debian) or open-sans-fonts (others) put it.
QString system_open_sans()
{
    QStringList candidates;
#ifdef QUENDLE_SYSTEM_OPEN_SANS
    candidates << QStringLiteral(QUENDLE_SYSTEM_OPEN_SANS);
#endif
    for (const char *relative : {"fonts/truetype/open-sans/OpenSans-Regular.ttf", "fonts/open-sans/OpenSans-Regular.ttf"}) {
        const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(relative));
        if (!found.isEmpty())
            candidates << found;
    }
    for (const QString &path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

bool is_program(const QString &path)
{
    QFileInfo info(path); // follows the link: a dangling one is no program
#ifdef Q_OS_WIN
    if (!info.exists())
        info.setFile(path + QStringLiteral(".exe"));
#endif
    return info.isFile() && info.isExecutable();
}
} // namespace

void GlobalFiles::set_resources_folder(const QString &executable_folder)
{
    const QString folder = QFileInfo(executable_folder).absoluteFilePath();
    resources_folder = get_file_name_absolute_path(QStringLiteral("Resources"), folder);
    const QString installed = QDir::cleanPath(folder + QStringLiteral("/../share/quendle"));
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
    const QString path = get_file_name_absolute_path(QStringLiteral("Quendle"), QDir::tempPath());
    make_folder(path);
    return path;
}

void GlobalFiles::create_working_folders()
{
    TempFolderPath = create_temp_folder_path();
    MergeLogsFolderPath = get_file_name_absolute_path(QStringLiteral("Logs"), TempFolderPath);
    MediaInfoFolderPath = get_file_name_absolute_path(QStringLiteral("MediaInfo"), TempFolderPath);
    make_folder(MergeLogsFolderPath);
    make_folder(MediaInfoFolderPath);
}

void delete_old_media_files()
{
    QDir folder(GlobalFiles::MediaInfoFolderPath);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            continue; // sub-folders stay, silently
        QFile::remove(entry.absoluteFilePath());
    }
}

void GlobalFiles::set_icon_paths()
{
    MyFontPath = get_file_name_absolute_path(QStringLiteral("OpenSans.ttf"), FontFolderPath);
    if (installed_layout && !QFileInfo::exists(MyFontPath)) {
        const QString system_font = system_open_sans();
        if (!system_font.isEmpty())
            MyFontPath = system_font;
    }
    WarningCheckBigIconPath = icon_path("WarningCheckBig.png");
    WarningCheckIconPath = icon_path("WarningCheck.png");
    TrueCheckIconPath = icon_path("TrueCheck.png");
    ChapterIconPath = icon_path("Chapter.svg");
    SubtitleIconPath = icon_path("Subtitle.svg");
    AudioIconPath = icon_path("Audio.svg");
    StartMultiplexingIconPath = icon_path("StartMultiplexing.svg");
    PauseMultiplexingIconPath = icon_path("Pause.png");
    AddToQueueIconPath = icon_path("AddToQueue.svg");
    InfoSettingIconPath = icon_path("InfoSetting.svg");
    InfoIconPath = icon_path("Info.svg");
    AboutIconPath = icon_path("About.svg");
    NoMarkIconPath = icon_path("NoMark.svg");
    RedDashIconPath = icon_path("RedDash.svg");
    PlusIconPath = icon_path("Plus.svg");
    TrashIconPath = icon_path("Trash.svg");
    SwitchIconPath = icon_path("Switch.svg");
    QuestionIconPath = icon_path("Question.svg");
    InfoBigIconPath = icon_path("InfoBig.png");
    OkIconPath = icon_path("Ok.png");
    ErrorIconPath = icon_path("Error.png");
    ErrorBigIconPath = icon_path("ErrorBig.png");
    ClearIconPath = icon_path("Clear.svg");
    RefreshIconPath = icon_path("Refresh.svg");
    TopIconPath = icon_path("Top.svg");
    DownIconPath = icon_path("Down.svg");
    UpIconPath = icon_path("Up.svg");
    BottomIconPath = icon_path("Bottom.svg");
    FolderIconPath = icon_path("SelectFolder.svg");
    SpinnerIconPath = icon_path("Spinner.gif");
    GoodJobIconPath = icon_path("GoodJob.png");
    SettingIconPath = icon_path("Setting.svg");
    TelegramIconPath = icon_path("Telegram.svg");
    TwitterIconPath = icon_path("Twitter.svg");
    AppIconPath = icon_path("App.ico");
}

void GlobalFiles::load_icons()
{
    WarningCheckBigIcon = load_icon(WarningCheckBigIconPath);
    WarningCheckIcon = load_icon(WarningCheckIconPath);
    SubtitleIcon = load_icon(SubtitleIconPath);
    StartMultiplexingIcon = load_icon(StartMultiplexingIconPath);
    PauseMultiplexingIcon = load_icon(PauseMultiplexingIconPath);
    AddToQueueIcon = load_icon(AddToQueueIconPath);
    InfoSettingIcon = load_icon(InfoSettingIconPath);
    InfoIcon = load_icon(InfoIconPath);
    AboutIcon = load_icon(AboutIconPath);
    NoMarkIcon = load_icon(NoMarkIconPath);
    RedDashIcon = load_icon(RedDashIconPath);
    PlusIcon = load_icon(PlusIconPath);
    TrashIcon = load_icon(TrashIconPath);
    SwitchIcon = load_icon(SwitchIconPath);
    QuestionIcon = load_icon(QuestionIconPath);
    OkIcon = load_icon(OkIconPath);
    ErrorIcon = load_icon(ErrorIconPath);
    ErrorBigIcon = load_icon(ErrorBigIconPath);
    CleanIcon = load_icon(ClearIconPath);
    RefreshIcon = load_icon(RefreshIconPath);
    TopIcon = load_icon(TopIconPath);
    DownIcon = load_icon(DownIconPath);
    UpIcon = load_icon(UpIconPath);
    BottomIcon = load_icon(BottomIconPath);
    SelectFolderIcon = load_icon(FolderIconPath);
    SettingIcon = load_icon(SettingIconPath);
    TelegramIcon = load_icon(TelegramIconPath);
    TwitterIcon = load_icon(TwitterIconPath);
    AppIcon = load_icon(AppIconPath);
}

void GlobalFiles::set_working_file_paths()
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

QStringList GlobalFiles::resolve_tool_paths()
{
    QStringList missing;
    for (QString *path : {&MKVMERGE_PATH, &MKVPROPEDIT_PATH}) {
        if (is_program(*path))
            continue;
        const QString name = QFileInfo(*path).fileName();
        const QString on_path = QStandardPaths::findExecutable(name);
        if (on_path.isEmpty())
            missing << name;
        else
            *path = on_path;
    }
    return missing;
}
