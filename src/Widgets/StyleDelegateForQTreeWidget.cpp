/*
 * For tree rows, the unselected background comes from the first real brush on column 0 and then
 * column 1 of the same row under the same parent. When neither has one, the table delegate's rule
 * is applied to the cell itself.
 */
#include "Widgets/StyleDelegateForQTreeWidget.h"

#include <QBrush>

QColor StyleDelegateForQTreeWidget::cell_background(const QStyleOptionViewItem &option,
                                                    const QModelIndex &index) const
{
    for (int column : {0, 1}) {
        const QModelIndex cell = index.sibling(index.row(), column);
        const QVariant brush = cell.isValid() ? cell.data(Qt::BackgroundRole) : QVariant();
        if (brush.canConvert<QBrush>() && brush.value<QBrush>().style() != Qt::NoBrush)
            return brush.value<QBrush>().color();
    }
    return StyleDelegateForQTableWidget::cell_background(option, index);
}
