#include "TaskBarProgress.h"

TaskBarProgress::TaskBarProgress(QWidget *, QObject *parent) : QObject(parent) {}

void TaskBarProgress::start_muxing()
{
    visible = true;
    paused = false;
}

void TaskBarProgress::update_progress(int new_progress)
{
    paused = false;
    progress = new_progress;
    if (new_progress == 100)
        hide_progress();
}

void TaskBarProgress::pause_progress()
{
    paused = true;
}

void TaskBarProgress::hide_progress()
{
    progress = 0;
    visible = false;
}
