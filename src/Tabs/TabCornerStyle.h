#pragma once
#include <QProxyStyle>

// Lifts the tab widget's corner buttons 2 px, level with the tab titles. A style of the
// tab widget alone: a style sheet there would restyle every widget of every tab.
class TabCornerStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Over a fresh instance of the application's style.
    TabCornerStyle();

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
};
