/*
 * Declares the run control button, whose public state string (ADD, START, PAUSE, PAUSING or
 * RESUME) chooses which of its three signals a click emits.
 */
#pragma once
#include <QPushButton>

// One button walks the run: add, start, pause, waiting, resume.
class ControlQueueButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ControlQueueButton(QWidget *parent = nullptr);

    void set_state_add_to_queue();
    void set_state_start_multiplexing();
    void set_state_pause_multiplexing();
    void set_state_pausing_multiplexing();
    void set_state_resume_multiplexing();

    QString state;

signals:
    void add_to_queue_clicked_signal();
    void start_multiplexing_clicked_signal();
    void pause_multiplexing_clicked_signal();
};
