/*
 * Declares a default-folder row's read-only field and its two buttons. The buttons report through
 * clear_signal and new_directory_signal, which DefaultDirectoryLayout connects to the field.
 */
#pragma once
#include <QLineEdit>
#include <QPushButton>

// The parts of a default folder row of the Options dialog.
class DefaultDirectoryLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DefaultDirectoryLineEdit(const QString &folder, QWidget *parent = nullptr);
};

class ClearSourceButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ClearSourceButton(QWidget *parent = nullptr);

signals:
    void clear_signal();
};

class DefaultDirectorySourceButton : public QPushButton
{
    Q_OBJECT
public:
    explicit DefaultDirectorySourceButton(QWidget *parent = nullptr);

    void open_folder_dialog();

signals:
    void new_directory_signal(const QString &folder);
};
