/*
 * Resolves the font and icon file paths from the resource folders and loads the icons.
 * set_icon_paths needs the folder paths set first and must run before load_icons, which reads the
 * paths it sets. In the installed layout, a missing bundled font is replaced by a system Open Sans
 * when one is found.
 */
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
    // Joins the file name to IconFolderPath; whether the file exists only shows when it is loaded.
    return get_file_name_absolute_path(QString::fromLatin1(file), GlobalFiles::IconFolderPath);
}

QIcon load_icon(const QString &path)
{
    // A missing file gives an empty icon, no message.
    QPixmap pixmap(path);
    // A file in a format QPixmap cannot read also gives a null pixmap, and so an empty icon.
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

// Where fonts-open-sans (Debian) or open-sans-fonts (others) put it.
QString system_open_sans()
{
    // A path fixed at build time comes first, then the usual data-folder locations. locate returns
    // an empty string where nothing is found, so only hits join the list.
    QStringList candidates;
#ifdef QUENDLE_SYSTEM_OPEN_SANS
    candidates << QStringLiteral(QUENDLE_SYSTEM_OPEN_SANS);
#endif
    for (const char *relative : {"fonts/truetype/open-sans/OpenSans-Regular.ttf", "fonts/open-sans/OpenSans-Regular.ttf"}) {
        const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(relative));
        if (!found.isEmpty())
            candidates << found;
    }
    // The first candidate that is a regular file wins. If none is, the result is empty and the
    // bundled path stays in place.
    for (const QString &path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

} // namespace

void GlobalFiles::set_icon_paths()
{
    MyFontPath = get_file_name_absolute_path(QStringLiteral("OpenSans.ttf"), FontFolderPath);
    // Outside the installed layout, or when the bundled font exists, the bundled path stays even
    // if its file is missing.
    if (installed_layout && !QFileInfo::exists(MyFontPath)) {
        const QString system_font = system_open_sans();
        if (!system_font.isEmpty())
            MyFontPath = system_font;
    }
    // Each icon path below is only a name under IconFolderPath; none is checked here.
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
    // Each icon is read from its path now. A file that fails gives an empty icon, so the window
    // shows no image instead of stopping.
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

