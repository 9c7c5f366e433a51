/*
 * Declares the position dialog, its parts public so callers can fill the messages and read the
 * answer.
 */
#pragma once
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

// Asks for a position from minimum to maximum.
class MoveToDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MoveToDialog(QWidget *parent = nullptr, int minimum = 1, int maximum = 1);
    void execute() { exec(); }

    QLabel *message;
    QSpinBox *spinBox;
    QLabel *extra_message;
    QPushButton *noButton;
    QPushButton *yesButton;
    // They stay "No" and -1 when the dialog closes without either button.
    QString result = QStringLiteral("No");
    int position = -1;

protected:
    void showEvent(QShowEvent *event) override;
};
