/*
 * An item view that accepts only URL drags. It turns the URLs into local paths with native
 * separators and emits them ordered by sort_names_like_windows. Its selected cells are drawn by
 * StyleDelegateForQTableWidget.
 */
#include "Widgets/TableWidget.h"
#include "Startup/SharedFunctions.h"
#include "Widgets/StyleDelegateForQTableWidget.h"

#include <QDragEnterEvent>
#include <QDir>
#include <QMimeData>
#include <QUrl>

TableWidget::TableWidget(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new StyleDelegateForQTableWidget(this));
}

void TableWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // The enter and move handlers must both accept URL drags, or Qt never delivers the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TableWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TableWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QStringList paths;
    // A URL that is not a local file gives an empty toLocalFile(), so it is passed on as an empty
    // string.
    for (const QUrl &url : event->mimeData()->urls())
        paths.append(QDir::toNativeSeparators(url.toLocalFile()));
    event->acceptProposedAction();
    emit drop_folder_and_files_signal(sort_names_like_windows(paths));
}
