#pragma once
#include "Widgets/StyleDelegateForQTableWidget.h"

// A cell's text followed by a short grey tag (the item's TrailingTagRole), drawn apart
// from the text so the cell's text stays the name alone.
class TrailingTagDelegate : public StyleDelegateForQTableWidget
{
    Q_OBJECT
public:
    static constexpr int TrailingTagRole = Qt::UserRole + 40;
    using StyleDelegateForQTableWidget::StyleDelegateForQTableWidget;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The space the tag takes after the text, gap included (0 without a tag).
    static int tag_width(const QFontMetrics &metrics, const QString &tag);
};
