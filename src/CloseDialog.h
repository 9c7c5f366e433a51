#pragma once
#include <QDialog>
#include <QPushButton>

// "Confirm Exit" while a tool runs: only "Stop Muxing" lets the window close.
class CloseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CloseDialog(QWidget *parent = nullptr);
    void execute() { exec(); }

    QString result = QStringLiteral("Cancel");
    QPushButton *stop_muxing_button;
    QPushButton *cancel_button;

protected:
    void showEvent(QShowEvent *event) override;
};
