/*
 * Declares the total size label, whose byte count is public for updates one file at a time.
 */
#pragma once
#include <QLabel>

class AttachmentsTotalSizeValueLabel : public QLabel
{
    Q_OBJECT
public:
    explicit AttachmentsTotalSizeValueLabel(QWidget *parent = nullptr);
    void set_total_size(qint64 bytes);

    qint64 total_size_bytes = 0;
    QString total_size_readable;
};
