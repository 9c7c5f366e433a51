#pragma once
#include <QDialog>

class MediaInfoTreeWidget;

class VideoInfoDialog : public QDialog
{
    Q_OBJECT
public:
    // Throws when the cache of a ticked video cannot be read.
    explicit VideoInfoDialog(QWidget *parent = nullptr);
    void execute() { exec(); }

    MediaInfoTreeWidget *tree;
};
