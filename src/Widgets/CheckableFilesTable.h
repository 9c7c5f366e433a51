#pragma once
#include "Widgets/TableWidget.h"

#include <QList>

// The Name/Size table of the video and attachment tabs: a tick box per file,
// ticked rows black, unticked grey.
class CheckableFilesTable : public TableWidget
{
    Q_OBJECT
public:
    explicit CheckableFilesTable(QWidget *parent = nullptr);

    void show_files_list(const QStringList &names, const QList<bool> &ticks, const QStringList &sizes);
    // Whether the user can toggle the tick boxes.
    void set_ticks_editable(bool editable);

    bool checking_row_updates = true;

signals:
    void row_tick_changed(int row, bool ticked);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void on_item_changed(QTableWidgetItem *item);
    void colour_row(int row, bool ticked);
    bool ticks_editable = true;
};
