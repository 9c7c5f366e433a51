/*
 * Clickable icon labels: ProfileLabel shows an icon with a pointing-hand cursor and its address as
 * tooltip, and opens the address through QDesktopServices on a mouse press. TelegramLabel and
 * TwitterLabel take their icon and address from GlobalFiles and ProjectLinks.
 */
#include "Tabs/SettingTab/ProfileLabel.h"
#include "Startup/GlobalFiles.h"
#include "Startup/ProjectLinks.h"

#include <QDesktopServices>
#include <QPixmap>
#include <QUrl>

ProfileLabel::ProfileLabel(const QString &icon_path, const QString &profile_address, QWidget *parent)
    : QLabel(parent), address(profile_address)
{
    setPixmap(QPixmap(icon_path));
    setCursor(Qt::PointingHandCursor);
    setToolTip(address);
}

void ProfileLabel::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first; the address then opens on every press, whatever the button.
    QLabel::mousePressEvent(event);
    QDesktopServices::openUrl(QUrl(address));
}

TelegramLabel::TelegramLabel(QWidget *parent) : ProfileLabel(GlobalFiles::TelegramIconPath, ProjectLinks::TelegramPage, parent)
{
}

TwitterLabel::TwitterLabel(QWidget *parent) : ProfileLabel(GlobalFiles::TwitterIconPath, ProjectLinks::TwitterPage, parent)
{
}
