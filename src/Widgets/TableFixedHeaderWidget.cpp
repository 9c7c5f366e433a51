/*
 * Keeps a header visible over a first column that can grow wider than the view. The primary table
 * and a selection-free overlay table share one grid cell, with the overlay raised on top. Each
 * paint sets column 0 to the widest text plus its trailing tag. Each paint or resize then sizes
 * the overlay to the primary table's visible width and header height and moves it to the table's
 * position. The same header_text is held in two separate items because each table owns its own
 * header item.
 */
#include "Widgets/TableFixedHeaderWidget.h"
#include "Widgets/TableWidgetNoSelection.h"
#include "Widgets/TrailingTagDelegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

TableFixedHeaderWidget::TableFixedHeaderWidget(QTableWidget *primary_table, const QString &header_text,
                                               int columns, QWidget *parent)
    : QTableWidget(parent), table(primary_table), tableHeader(new TableWidgetNoSelection),
      column0(new QTableWidgetItem(header_text)), column1(new QTableWidgetItem(header_text)),
      layout(new QGridLayout(this))
{
    column0->setTextAlignment(Qt::AlignCenter);
    column1->setTextAlignment(Qt::AlignCenter);

    table->setColumnCount(columns);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setHorizontalHeaderItem(0, column0);

    tableHeader->setColumnCount(columns);
    tableHeader->setHorizontalHeaderItem(0, column1);
    tableHeader->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tableHeader->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableHeader->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableHeader->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableHeader->horizontalHeader()->setHighlightSections(false);

    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A row span of -1 stretches both widgets over the same cell, so they overlap; raise() then
    // keeps the overlay above the primary table.
    layout->addWidget(table, 0, 0, -1, 1);
    layout->addWidget(tableHeader, 0, 0, -1, 1);
    tableHeader->raise();
}

void TableFixedHeaderWidget::takeupdate()
{
    int width = table->width();
    // The vertical scroll bar's width is taken off only while the bar is shown and the table is
    // enabled. qMax keeps the width from going negative when the table is narrower than the bar.
    if (table->verticalScrollBar()->isVisible() && table->isEnabled())
        width -= table->verticalScrollBar()->width();
    tableHeader->setFixedWidth(qMax(0, width));
    const int header_height = table->horizontalHeader()->height();
    tableHeader->setMinimumHeight(header_height);
    tableHeader->setMaximumHeight(header_height);
    tableHeader->move(table->pos());
}

void TableFixedHeaderWidget::update_row_size()
{
    int widest = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QTableWidgetItem *item = table->item(row, 0)) {
            const QFontMetrics metrics(item->font());
            widest = qMax(widest, metrics.horizontalAdvance(item->text()) +
                                      TrailingTagDelegate::tag_width(
                                          metrics, item->data(TrailingTagDelegate::TrailingTagRole).toString()));
        }
    }
    // Column 0 is switched from Stretch to Interactive so that setColumnWidth takes effect. The
    // width is at least the overlay's, plus 15 px: a widest text of 300 px with a 250 px overlay
    // gives 315 px.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    table->setColumnWidth(0, qMax(tableHeader->width(), widest) + 15);
}

void TableFixedHeaderWidget::paintEvent(QPaintEvent *event)
{
    // Sizes are set before and again after the base paint, and each pass reads the tables' current
    // geometry.
    update_row_size();
    takeupdate();
    QTableWidget::paintEvent(event);
    update_row_size();
    takeupdate();
}

void TableFixedHeaderWidget::resizeEvent(QResizeEvent *event)
{
    takeupdate();
    QTableWidget::resizeEvent(event);
    takeupdate();
}
