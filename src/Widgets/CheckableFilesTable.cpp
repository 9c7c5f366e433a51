/*
 * Shows a two-column list of files with a tick box in the name column, drawing ticked rows black
 * and unticked ones grey. show_files_list rebuilds every row with checking_row_updates off, so
 * filling cells does not reach on_item_changed; once it is back on, a user's tick recolours and
 * selects the row and emits row_tick_changed. set_ticks_editable changes only the checkable flag
 * of existing name cells and remembers the choice for later lists.
 */
#include "Widgets/CheckableFilesTable.h"
#include "Startup/InitializeScreenResolution.h"

#include <QHeaderView>

namespace {
const QColor ticked_colour(QStringLiteral("#000000"));
const QColor unticked_colour(QStringLiteral("#787878"));
} // namespace

CheckableFilesTable::CheckableFilesTable(QWidget *parent) : TableWidget(parent)
{
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    for (int column : {0, 1})
        horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAcceptDrops(true);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Rows are a 27th of the screen height, e.g. 1080 / 27 = 40 pixels.
    verticalHeader()->setDefaultSectionSize(screen_height() / 27);
    // Every cell change, including check states and colours set by code, arrives here;
    // checking_row_updates decides whether it counts.
    connect(this, &QTableWidget::itemChanged, this, &CheckableFilesTable::on_item_changed);
}

void CheckableFilesTable::show_files_list(const QStringList &names, const QList<bool> &ticks,
                                          const QStringList &sizes)
{
    // setItem and setCheckState emit itemChanged, so handling is off while rows are built; it is
    // turned on at the end even if the caller had it off.
    checking_row_updates = false;
    setRowCount(names.size());
    verticalHeader()->setDefaultSectionSize(screen_height() / 27);
    for (int row = 0; row < names.size(); ++row) {
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignCenter);
        setVerticalHeaderItem(row, number);
        // The leading space pads the name away from the tick box.
        auto *name = new QTableWidgetItem(QStringLiteral(" ") + names.at(row));
        name->setFlags(ticks_editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                      : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // QList::value gives false past the end, so rows beyond a shorter ticks list start
        // unticked; a shorter sizes list likewise leaves empty size cells.
        name->setCheckState(ticks.value(row) ? Qt::Checked : Qt::Unchecked);
        setItem(row, 0, name);
        auto *size = new QTableWidgetItem(sizes.value(row));
        size->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, 1, size);
        colour_row(row, ticks.value(row));
    }
    checking_row_updates = true;
}

void CheckableFilesTable::set_ticks_editable(bool editable)
{
    ticks_editable = editable;
    // Changing flags also emits itemChanged; handling is lowered for that and then restored to its
    // earlier state rather than forced on.
    const bool was_checking = checking_row_updates;
    checking_row_updates = false;
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem *name = item(row, 0))
            name->setFlags(editable ? name->flags() | Qt::ItemIsUserCheckable
                                    : name->flags() & ~Qt::ItemIsUserCheckable);
    }
    checking_row_updates = was_checking;
}

void CheckableFilesTable::colour_row(int row, bool ticked)
{
    for (int column : {0, 1}) {
        if (QTableWidgetItem *cell = item(row, column))
            cell->setForeground(ticked ? ticked_colour : unticked_colour);
    }
}

void CheckableFilesTable::on_item_changed(QTableWidgetItem *changed)
{
    // Only the name column carries a tick; size cells are never checkable.
    if (!checking_row_updates || changed->column() != 0)
        return;
    // setForeground emits itemChanged too, which would re-enter this handler.
    checking_row_updates = false;
    const int row = changed->row();
    selectRow(row);
    const bool ticked = changed->checkState() == Qt::Checked;
    colour_row(row, ticked);
    emit row_tick_changed(row, ticked);
    checking_row_updates = true;
}

void CheckableFilesTable::resizeEvent(QResizeEvent *event)
{
    TableWidget::resizeEvent(event);
    // The size column gets the smaller of half the stretched name column and a 14th of the screen
    // width, e.g. 600 and 1920 give min(300, 137) = 137.
    setColumnWidth(1, qMin(columnWidth(0) / 2, screen_width() / 14));
}
