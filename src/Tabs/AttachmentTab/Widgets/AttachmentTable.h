#pragma once
#include "Widgets/CheckableFilesTable.h"

// Reports tick changes by full path and keeps ATTACHMENT_FILES_CHECKING_LIST itself.
class AttachmentTable : public CheckableFilesTable
{
    Q_OBJECT
public:
    explicit AttachmentTable(QWidget *parent = nullptr);
    void clear_table();

signals:
    void update_checked_attachment_signal(const QString &path);
    void update_unchecked_attachment_signal(const QString &path);
};
