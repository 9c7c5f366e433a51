/*
 * Repaints only selected cells, with a tinted highlight. cell_background finds the colour the cell
 * would have when unselected, and blend_with_highlight averages it with a fixed colour. The text
 * keeps the item's foreground colour unless black_text forces black. Unselected cells go straight
 * to the base delegate.
 */
#include "Widgets/StyleDelegateForQTableWidget.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QPainter>

QColor blend_with_highlight(const QColor &background)
{
    const QColor base(QStringLiteral("#aaedff"));
    // Each channel is the integer mean of the two, rounded down, so a black background gives every
    // channel of the base colour halved.
    return QColor((base.red() + background.red()) / 2, (base.green() + background.green()) / 2,
                  (base.blue() + background.blue()) / 2);
}

StyleDelegateForQTableWidget::StyleDelegateForQTableWidget(QObject *parent, bool black)
    : QStyledItemDelegate(parent), black_text(black)
{
}

QColor StyleDelegateForQTableWidget::cell_background(const QStyleOptionViewItem &option,
                                                     const QModelIndex &index) const
{
    // An explicit item background wins; a brush whose style is NoBrush counts as no background.
    const QVariant brush = index.data(Qt::BackgroundRole);
    if (brush.canConvert<QBrush>() && brush.value<QBrush>().style() != Qt::NoBrush)
        return brush.value<QBrush>().color();
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // Odd rows take AlternateBase only when the painting widget is an item view with alternating
    // rows on; in every other case the cell gets Base.
    if (view && view->alternatingRowColors() && index.row() % 2 == 1)
        return option.palette.color(QPalette::AlternateBase);
    return option.palette.color(QPalette::Base);
}

void StyleDelegateForQTableWidget::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (!(option.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The option is copied so that only this paint call sees the changed Highlight and
    // HighlightedText colours.
    QStyleOptionViewItem selected(option);
    selected.palette.setColor(QPalette::Highlight, blend_with_highlight(cell_background(option, index)));
    QColor text(Qt::black);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (!black_text && foreground.canConvert<QBrush>() && foreground.value<QBrush>().style() != Qt::NoBrush)
        text = foreground.value<QBrush>().color();
    selected.palette.setColor(QPalette::HighlightedText, text);
    QStyledItemDelegate::paint(painter, selected, index);
}
