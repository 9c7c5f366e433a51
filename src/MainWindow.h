/*
 * Declares the main window, which holds the tab manager in a framed layout, the task-bar progress
 * and the desktop notifier, all created by the constructor, and which vets closing during muxing.
 */
#pragma once
#include <QFrame>
#include <QMainWindow>
#include <QVBoxLayout>

class TabsManager;
class TaskBarProgress;
class DesktopNotifier;
struct RunSummary;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(const QStringList &args = {}, QWidget *parent = nullptr);

    TabsManager *tabs;
    QFrame *tabs_frame;
    QVBoxLayout *tabs_layout;
    TaskBarProgress *task_bar_progress = nullptr;
    DesktopNotifier *desktop_notifier = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void show_window();
    void connect_signals();
    void update_minimum_size();
    bool check_if_exit_when_muxing_on();
    void run_ended(const RunSummary &summary);
};
