/*
 * Keeps task-bar progress in public fields and pushes them to a launcher entry after each change;
 * that entry exists only on Unix other than macOS, and elsewhere the calls just update the fields.
 */
#include "TaskBarProgress.h"
#include "Desktop/LauncherEntry.h"

TaskBarProgress::TaskBarProgress(QWidget *, QObject *parent) : QObject(parent)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    launcher = new LauncherEntry(this);
#endif
}

void TaskBarProgress::start_muxing()
{
    visible = true;
    paused = false;
    urgent = false;
    running = true;
    show_on_launcher();
}

void TaskBarProgress::update_progress(int new_progress)
{
    paused = false;
    progress = new_progress;
    // At 100 the run is over: progress resets to 0 and running turns false.
    if (new_progress == 100) {
        hide_progress();
        return;
    }
    show_on_launcher();
}

void TaskBarProgress::pause_progress()
{
    paused = true;
    show_on_launcher();
}

void TaskBarProgress::hide_progress()
{
    progress = 0;
    visible = false;
    urgent = false;
    running = false;
    show_on_launcher();
}

void TaskBarProgress::set_urgent(bool new_urgent)
{
    urgent = new_urgent;
    show_on_launcher();
}

void TaskBarProgress::show_on_launcher()
{
    // The launcher wants a fraction, so 42 becomes 0.42.
    if (launcher)
        launcher->update(progress / 100.0, visible && running, urgent);
}
