#pragma once
#include <QStringList>
#include <QTableWidget>

// Takes dropped files and folders and hands them on in natural order.
class TableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableWidget(QWidget *parent = nullptr);

signals:
    void drop_folder_and_files_signal(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
