#pragma once
#include <QObject>

class QWidget;
class LauncherEntry;

// The window's task-bar button progress. On Linux the launcher icon shows it
// (through LauncherEntry) from the start of a run until it is hidden; elsewhere
// the operations keep the value and show nothing.
class TaskBarProgress : public QObject
{
    Q_OBJECT
public:
    explicit TaskBarProgress(QWidget *window, QObject *parent = nullptr);

    void start_muxing();
    void update_progress(int new_progress);
    void pause_progress();
    void hide_progress();
    // Asks for the user's eye when a run stops on an error; the next start or hide clears it.
    void set_urgent(bool new_urgent);

    int progress = 0;
    bool visible = true;
    bool paused = false;
    bool urgent = false;
    bool running = false; // between start_muxing and hide_progress

private:
    void show_on_launcher();
    LauncherEntry *launcher = nullptr;
};
