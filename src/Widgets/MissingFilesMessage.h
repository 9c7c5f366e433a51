#pragma once
#include <QMessageBox>

// Shown at start-up, possibly before any window exists.
class MissingFilesMessage : public QMessageBox
{
    Q_OBJECT
public:
    explicit MissingFilesMessage(const QString &error_text);
    void execute() { exec(); }
};
