#pragma once
#include "Widgets/FixedSizeDialog.h"

class QLabel;
class QPushButton;

// Shows the name of a job's chapter file.
class ChapterInfoDialog : public FixedSizeDialog
{
    Q_OBJECT
public:
    explicit ChapterInfoDialog(const QString &chapter_name, QWidget *parent = nullptr);

    QString window_title = QStringLiteral("Chapter Info");
    QLabel *chapter_name_label;
    QPushButton *ok_button;
};
