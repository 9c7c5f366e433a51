/*
 * Paints an item view cell through the base delegate, then draws the item's TrailingTagRole text
 * in grey brackets to the right of the cell's own text. tag_width returns the width the tag adds,
 * so callers can reserve room for it.
 */
#include "Widgets/TrailingTagDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
// Space between the end of the cell text and the opening bracket of the tag.
const int gap = 12;
}

int TrailingTagDelegate::tag_width(const QFontMetrics &metrics, const QString &tag)
{
    // For a tag "x" the width is 12 plus the advance of "[x]"; an empty tag adds 0, matching
    // paint, which draws nothing then.
    return tag.isEmpty() ? 0 : gap + metrics.horizontalAdvance(QStringLiteral("[%1]").arg(tag));
}

void TrailingTagDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    StyleDelegateForQTableWidget::paint(painter, option, index);
    const QString tag = index.data(TrailingTagRole).toString();
    // Cells without a tag are left exactly as the base delegate painted them.
    if (tag.isEmpty())
        return;
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    // The style keeps a small margin left of the text; the same margin goes before the tag.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    QRect tag_rect = text_rect;
    // The left edge follows the text's own layout: the style's margin, then the measured text,
    // then the same gap that tag_width counts.
    tag_rect.setLeft(text_rect.left() + margin + item.fontMetrics.horizontalAdvance(item.text) + gap);
    // save/restore keeps the grey pen and font from leaking into later painting by the view.
    painter->save();
    painter->setPen(QColor(QStringLiteral("#787878")));
    painter->setFont(item.font);
    painter->drawText(tag_rect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("[%1]").arg(tag));
    painter->restore();
}
