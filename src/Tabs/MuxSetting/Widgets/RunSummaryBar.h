#pragma once
#include "Tabs/MuxSetting/Widgets/RunSummary.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The words beside the completed-jobs counter once a run has stopped, and a way
// to the outputs. Hidden while there is nothing to say.
class RunSummaryBar : public QWidget
{
    Q_OBJECT
public:
    explicit RunSummaryBar(QWidget *parent = nullptr);
    void show_summary(const RunSummary &summary);
    void clear();

    QLabel *summary_label;
    QPushButton *open_destination_button;
    RunSummary summary;
};
