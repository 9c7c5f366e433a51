/*
 * Builds the main window around the tab manager and links the tabs' run signals to the task-bar
 * progress and the desktop notifier. When a run ends, it marks the bar urgent after an error pause
 * and may show a desktop notice. Closing while muxing asks first and stops the run.
 */
#include "MainWindow.h"
#include "CloseDialog.h"
#include "Desktop/DesktopNotifier.h"
#include "Desktop/LocalOpener.h"
#include "Startup/GlobalFiles.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/Version.h"
#include "TaskBarProgress.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Tabs/TabsManager.h"

#include <QCloseEvent>
#include <QApplication>
#include <QTimer>

// The argument list is not used. The start size is 1100 by 635 scaled by the screen factors; a
// factor of 1.5 gives 1650 by 952 once truncated to int.
MainWindow::MainWindow(const QStringList &, QWidget *parent) : QMainWindow(parent)
{
    resize(static_cast<int>(InitializeScreenResolution::width_factor * 1100),
           static_cast<int>(InitializeScreenResolution::height_factor * 635));
    setWindowTitle(QStringLiteral("Quendle v") + Version);
    setWindowIcon(GlobalFiles::AppIcon);
    tabs_frame = new QFrame;
    // Built inside its frame: moving the tabs in later would restyle every widget of them again.
    tabs = new TabsManager(tabs_frame);
    tabs_frame->setContentsMargins(0, 0, 0, 0);
    tabs_layout = new QVBoxLayout(tabs_frame);
    tabs_layout->setContentsMargins(9, 9, 9, 12);
    tabs_layout->addWidget(tabs);
    setCentralWidget(tabs_frame);
    // With this attribute, the window is deleted as soon as closeEvent accepts a close.
    setAttribute(Qt::WA_DeleteOnClose);
    show_window();
    tabs->set_default_directories();
    // Both helpers are created before connect_signals, which needs them as non-null receivers.
    task_bar_progress = new TaskBarProgress(this, this);
    desktop_notifier = new DesktopNotifier(this);
    connect_signals();
}

void MainWindow::show_window()
{
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::connect_signals()
{
    connect(tabs, &QTabWidget::currentChanged, this, &MainWindow::update_minimum_size);
    connect(tabs, &TabsManager::task_bar_start_muxing_signal, task_bar_progress, &TaskBarProgress::start_muxing);
    connect(tabs, &TabsManager::update_task_bar_progress_signal, task_bar_progress,
            &TaskBarProgress::update_progress);
    connect(tabs, &TabsManager::update_task_bar_paused_signal, task_bar_progress, &TaskBarProgress::pause_progress);
    connect(tabs, &TabsManager::update_task_bar_clear_signal, task_bar_progress, &TaskBarProgress::hide_progress);
    connect(tabs, &TabsManager::run_ended_signal, this, &MainWindow::run_ended);
    connect(desktop_notifier, &DesktopNotifier::open_destination_requested, this, &LocalOpener::open_local_path);
    connect(desktop_notifier, &DesktopNotifier::activate_window_requested, this, &MainWindow::show_window);
}

void MainWindow::run_ended(const RunSummary &summary)
{
    using Ending = RunSummary::Ending;
    // Called on every ending, with true only when the run paused on an error.
    task_bar_progress->set_urgent(summary.ending == Ending::PausedOnError);
    // Cancelled before any job ran: nothing is under way, so no bar stays on the launcher.
    if (summary.ending == Ending::Cancelled && summary.done + summary.failed == 0)
        task_bar_progress->hide_progress();
    // A pause the user asked for is no news to them.
    if (summary.ending == Ending::Paused)
        return;
    // Looked at a moment later: right after one of our dialogs closes, the window
    // manager has not yet given this window back its focus.
    QTimer::singleShot(500, this, [this, summary] {
        // The summary is captured by copy. With this window as context, the timer is dropped if
        // the window is destroyed first. No notice appears while the window is active or a modal
        // dialog is open.
        if (!isActiveWindow() && !QApplication::activeModalWidget())
            desktop_notifier->notify_run_ended(summary);
    });
}
void MainWindow::update_minimum_size()
{
    // Connected to tab changes, so the minimum size follows the size hint of the tab now shown.
    setMinimumSize(minimumSizeHint());
}

bool MainWindow::check_if_exit_when_muxing_on()
{
    if (!GlobalSetting::MUXING_ON)
        return true;
    CloseDialog dialog;
    dialog.execute();
    // Only the Exit answer allows closing; any other way out of the dialog keeps the window open.
    return dialog.result == QLatin1String("Exit");
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (check_if_exit_when_muxing_on()) {
        if (GlobalSetting::MUXING_ON)
            tabs->mux_setting_tab->job_queue_layout->table->stop_run();
        event->accept();
    }
    else
        event->ignore();
}
