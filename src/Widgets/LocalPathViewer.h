#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Where no desktop opener could: a file shown read-only, or a folder's path to copy.
class LocalPathViewer : public QDialog
{
    Q_OBJECT
public:
    explicit LocalPathViewer(const QString &path, QWidget *parent = nullptr);

    QLineEdit *path_lineEdit;
    QPlainTextEdit *text_view = nullptr; // files only
    QPushButton *copy_path_button;
    QPushButton *close_button;
};
