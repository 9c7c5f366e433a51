/*
 * Tree widget with a fully transparent highlight colour, whose items are painted by
 * StyleDelegateForQTreeWidget.
 */
#include "Widgets/TreeWidget.h"
#include "Widgets/StyleDelegateForQTreeWidget.h"

TreeWidget::TreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    QPalette transparent = palette();
    transparent.setColor(QPalette::Highlight, QColor(255, 255, 255, 0));
    setPalette(transparent);
    setItemDelegate(new StyleDelegateForQTreeWidget(this));
}
