#pragma once
#include <QWidget>

// The Mux Setting tab; the queue and the run come later, the signals are in place.
class MuxSettingTab : public QWidget
{
    Q_OBJECT
public:
    explicit MuxSettingTab(QWidget *parent = nullptr) : QWidget(parent) {}
    void set_default_directory() {}

signals:
    void tab_clicked_signal();
    void start_muxing_signal();
    void update_task_bar_progress_signal(int progress);
    void update_task_bar_paused_signal();
    void update_task_bar_clear_signal();
};
