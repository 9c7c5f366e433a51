/*
 * Declares the grid layout that holds the job queue table and its totals row. It has the slots the
 * table's signals drive and the signals it forwards upward.
 */
#pragma once
#include <QGridLayout>
#include <QLabel>

class JobQueueTable;
class ProgressBar;
class JobDividingLine;
class CompletedJobsCounter;

// The queue table, and under it the total progress and the completed-jobs counter.
class JobQueueLayout : public QGridLayout
{
    Q_OBJECT
public:
    explicit JobQueueLayout(QWidget *parent = nullptr);

    void setup_queue();
    void clear_queue();
    void show_necessary_table_columns();
    void update_layout();
    void update_total_progress(int new_total);
    void increase_completed_jobs();
    void set_number_of_jobs(int number);
    void start_muxing();
    void pause_muxing();

    // Created in the constructor and placed in the grid there.
    JobQueueTable *table;
    QLabel *total_progress_label;
    ProgressBar *total_progress_bar;
    JobDividingLine *dividing_line;
    CompletedJobsCounter *completed_jobs_counter;

signals:
    // Carries each total the progress bar is given.
    void update_task_bar_progress_signal(int progress);
    // These four are relayed straight from the table's signals of the same names.
    void paused_done_signal();
    void cancel_done_signal();
    void finished_all_jobs_signal();
    void pause_from_error_occurred_signal();
};
