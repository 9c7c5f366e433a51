#pragma once
#include <QColor>
#include <QStyledItemDelegate>

// Selected cells: "#aaedff" mixed half and half with the background the cell
// would have had, and the cell's own text colour.
QColor blend_with_highlight(const QColor &background);

class StyleDelegateForQTableWidget : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StyleDelegateForQTableWidget(QObject *parent = nullptr, bool black_text = false);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    virtual QColor cell_background(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool black_text;
};
