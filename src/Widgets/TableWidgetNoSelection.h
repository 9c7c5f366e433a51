#pragma once
#include <QTableWidget>

// Clicks select nothing; only the owner selects, with preventSelect lowered.
class TableWidgetNoSelection : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableWidgetNoSelection(QWidget *parent = nullptr);
    bool preventSelect = true;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
};
