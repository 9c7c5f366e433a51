#pragma once
#include <QGridLayout>
#include <QTableWidget>
#include <QTableWidgetItem>

class TableWidgetNoSelection;

// A one-column table whose header stays centred over the visible area while the
// column grows wider than the view: a second table laid over it shows the header.
class TableFixedHeaderWidget : public QTableWidget
{
    Q_OBJECT
public:
    TableFixedHeaderWidget(QTableWidget *primary_table, const QString &header_text, int columns = 1,
                           QWidget *parent = nullptr);

    void takeupdate();
    void update_row_size();

    QTableWidget *table;
    TableWidgetNoSelection *tableHeader;
    QTableWidgetItem *column0;
    QTableWidgetItem *column1;
    QGridLayout *layout;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
