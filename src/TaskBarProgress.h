#pragma once
#include <QObject>

class QWidget;

// The window's task-bar button progress. Only Windows shows one; elsewhere the
// operations keep the value and show nothing.
class TaskBarProgress : public QObject
{
    Q_OBJECT
public:
    explicit TaskBarProgress(QWidget *window, QObject *parent = nullptr);

    void start_muxing();
    void update_progress(int new_progress);
    void pause_progress();
    void hide_progress();

    int progress = 0;
    bool visible = true;
    bool paused = false;
};
