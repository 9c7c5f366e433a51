/*
 * Declares class-wide statics shared by the whole program: icon file path strings and QIcon
 * objects, added to the paths inherited from AppPaths. The two lists do not pair one to one: the
 * chapter, audio and folder paths, among others, have no icon of the same name, and CleanIcon and
 * SelectFolderIcon differ in name from any path.
 */
#pragma once
#include "Startup/AppPaths.h"

#include <QIcon>
#include <QString>

// The application-wide paths, and the icons loaded once at start-up.
class GlobalFiles : public AppPaths
{
public:
    // Default-constructed, so each path is an empty string until assigned; inline static gives one
    // program-wide instance without a separate definition.
    inline static QString WarningCheckBigIconPath, WarningCheckIconPath, TrueCheckIconPath,
        ChapterIconPath, SubtitleIconPath, AudioIconPath, StartMultiplexingIconPath,
        PauseMultiplexingIconPath, AddToQueueIconPath, InfoSettingIconPath, InfoIconPath,
        AboutIconPath, NoMarkIconPath, RedDashIconPath, PlusIconPath, TrashIconPath,
        SwitchIconPath, QuestionIconPath, InfoBigIconPath, OkIconPath, ErrorIconPath,
        ErrorBigIconPath, ClearIconPath, RefreshIconPath, TopIconPath, DownIconPath, UpIconPath,
        BottomIconPath, FolderIconPath, SpinnerIconPath, GoodJobIconPath, SettingIconPath,
        TelegramIconPath, TwitterIconPath, AppIconPath;

    // Each icon is a null QIcon until assigned.
    inline static QIcon WarningCheckBigIcon, WarningCheckIcon, SubtitleIcon, StartMultiplexingIcon,
        PauseMultiplexingIcon, AddToQueueIcon, InfoSettingIcon, InfoIcon, AboutIcon, NoMarkIcon,
        RedDashIcon, PlusIcon, TrashIcon, SwitchIcon, QuestionIcon, OkIcon, ErrorIcon, ErrorBigIcon,
        CleanIcon, RefreshIcon, TopIcon, DownIcon, UpIcon, BottomIcon, SelectFolderIcon, SettingIcon,
        TelegramIcon, TwitterIcon, AppIcon;

    static void set_icon_paths();
    static void load_icons();
};
