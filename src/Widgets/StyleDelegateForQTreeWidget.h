#pragma once
#include "Widgets/StyleDelegateForQTableWidget.h"

// The tree's background comes from column 0, else column 1, of the row.
class StyleDelegateForQTreeWidget : public StyleDelegateForQTableWidget
{
    Q_OBJECT
public:
    explicit StyleDelegateForQTreeWidget(QObject *parent = nullptr) : StyleDelegateForQTableWidget(parent) {}

protected:
    QColor cell_background(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
