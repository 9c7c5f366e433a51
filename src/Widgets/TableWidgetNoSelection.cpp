/*
 * A table whose mouse presses are swallowed and which refuses event-less selection commands while
 * preventSelect is true. Its delegate always draws selected text in black.
 */
#include "Widgets/TableWidgetNoSelection.h"
#include "Widgets/StyleDelegateForQTableWidget.h"

#include <QMouseEvent>

TableWidgetNoSelection::TableWidgetNoSelection(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new StyleDelegateForQTableWidget(this, true));
}

void TableWidgetNoSelection::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press without calling the base stops the view from selecting, focusing or
    // editing on a click.
    event->accept();
}

QItemSelectionModel::SelectionFlags TableWidgetNoSelection::selectionCommand(const QModelIndex &index,
                                                                             const QEvent *event) const
{
    // Only commands with no triggering event are blocked; commands that come with an event still
    // reach the base.
    if (preventSelect && event == nullptr)
        return QItemSelectionModel::NoUpdate;
    return QTableWidget::selectionCommand(index, event);
}
