#pragma once
#include "Tabs/MuxSetting/Widgets/JobList.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>

class QSocketNotifier;
class QThread;
class StartMuxingWorker;

// What `quendle run` was asked to do.
struct RunOptions {
    QString batch_file;
    bool dry_run = false;
    QString in_place; // "" (the batch decides), "never", "ask" or "always"
    bool skip_existing = false;
    bool overwrite = false;
    int jobs_at_once = 0; // 0: the batch decides
};

// Exit statuses of `quendle run`.
enum RunExit { run_all_done = 0, run_some_failed = 1, run_not_started = 2, run_interrupted = 130 };

// `quendle run`: a batch file run with no window, through the same engine, options
// files, muxing log, checks and failure handling as the window's run.
class RunCommand : public QObject
{
    Q_OBJECT
public:
    explicit RunCommand(const RunOptions &options, QObject *parent = nullptr);
    ~RunCommand() override;

    // Returns the exit status; runs an event loop while the jobs go on.
    int execute();

private:
    int prepare();
    int dry_run();
    int run_jobs();
    bool settle_existing_outputs();
    bool ask(const QString &question);
    void answer_in_place_question();
    void job_started(int index);
    void job_progress(int index, int progress, bool error, const QString &message);
    void job_ended(int index, bool ok);
    void draw_progress();
    void clear_progress_line();
    void interrupted();
    void watch_interrupts();

    RunOptions options;
    QString in_place;
    std::shared_ptr<JobList> jobs = std::make_shared<JobList>();
    QPointer<StartMuxingWorker> worker;
    QThread *thread = nullptr;
    QList<int> progress;
    int current = -1;
    QList<int> running; // jobs whose tool runs, in the order they started
    int failed = 0;
    int done = 0;
    int exit_status = run_all_done;
    bool was_interrupted = false;
    bool terminal = false;
    QSocketNotifier *interrupt_notifier = nullptr;
    QElapsedTimer since_drawn;
};

// `quendle run ...` and `quendle --help`; `arguments` without the program name.
bool is_command_line(const QStringList &arguments);
int command_line_main(int argc, char **argv);
