#pragma once
#include "Widgets/DisabledHint.h"

#include <QPushButton>
#include <QWidget>

class TabsManager;

// "Open Batch…" and "Save Batch…": every tab's choices from and into a batch file.
// Usable only while no queue is prepared, like the other editing widgets.
class BatchButtons : public QWidget
{
    Q_OBJECT
public:
    explicit BatchButtons(TabsManager *tabs, QWidget *parent = nullptr);

    void update_enabled();
    void open_batch();
    void save_batch();

    DisabledHint<QPushButton> *open_batch_button;
    DisabledHint<QPushButton> *save_batch_button;
    QString last_batch_path; // where the file chooser opens

private:
    QString start_path() const;

    TabsManager *tabs;
};
