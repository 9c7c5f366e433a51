#pragma once
#include <QDialog>

// A modal dialog built for one showing, without the title bar's help button,
// whose size is fixed as it first shows.
class FixedSizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FixedSizeDialog(QWidget *parent = nullptr) : QDialog(parent)
    {
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    }

    void execute() { exec(); }

protected:
    // What "fixed" means for this dialog; all of it by default.
    virtual void fix_size() { setFixedSize(size()); }

    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (!size_fixed) {
            size_fixed = true;
            fix_size();
        }
    }

private:
    bool size_fixed = false;
};
