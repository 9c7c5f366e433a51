#pragma once
#include <QHBoxLayout>

class ClearSourceButton;
class DefaultDirectoryLineEdit;
class DefaultDirectorySourceButton;
class QLabel;

// One default folder of the Options dialog: label, read-only folder, clear, choose.
class DefaultDirectoryLayout : public QHBoxLayout
{
    Q_OBJECT
public:
    DefaultDirectoryLayout(const QString &label_text, const QString &folder);

    QLabel *label;
    DefaultDirectoryLineEdit *line_edit;
    ClearSourceButton *clear_button;
    DefaultDirectorySourceButton *source_button;
};
