/*
 * Bases the proxy on a new style named like the application's, or Fusion if that name yields none,
 * and moves only the tab widget's two corner rects 2 px up.
 */
#include "Tabs/TabCornerStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace {
QStyle *application_style_copy()
{
    QStyle *copy = QStyleFactory::create(QApplication::style()->objectName());
    return copy ? copy : QStyleFactory::create(QStringLiteral("Fusion"));
}
} // namespace

TabCornerStyle::TabCornerStyle() : QProxyStyle(application_style_copy()) {}

QRect TabCornerStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_TabWidgetLeftCorner || element == SE_TabWidgetRightCorner)
        rect.translate(0, -2);
    return rect;
}
