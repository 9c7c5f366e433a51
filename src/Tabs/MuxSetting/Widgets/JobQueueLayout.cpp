/*
 * Lays the queue table above one row holding the total progress label and bar, a divider and the
 * completed-jobs counter. Calls from outside go straight to the table. The table's progress and
 * job-count signals update the bar and the counter here, while its pause, cancel, finish and error
 * signals are forwarded unchanged as this layout's own signals.
 */
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Tabs/MuxSetting/Widgets/QueueWidgets.h"

JobQueueLayout::JobQueueLayout(QWidget *parent) : QGridLayout(parent)
{
    table = new JobQueueTable;
    total_progress_label = new QLabel(QStringLiteral("Total Progress:"));
    total_progress_bar = new ProgressBar(0, true);
    dividing_line = new JobDividingLine;
    completed_jobs_counter = new CompletedJobsCounter;
    // A column span of -1 stretches the table over all four columns of the row below.
    addWidget(table, 0, 0, 1, -1);
    addWidget(total_progress_label, 1, 0);
    addWidget(total_progress_bar, 1, 1);
    addWidget(dividing_line, 1, 2);
    addWidget(completed_jobs_counter, 1, 3);
    // Signal-to-signal connections pass the table's events on without a slot in between.
    connect(table, &JobQueueTable::update_total_progress_signal, this, &JobQueueLayout::update_total_progress);
    connect(table, &JobQueueTable::increase_number_of_done_jobs_signal, this, &JobQueueLayout::increase_completed_jobs);
    connect(table, &JobQueueTable::set_number_of_jobs_signal, this, &JobQueueLayout::set_number_of_jobs);
    connect(table, &JobQueueTable::paused_done_signal, this, &JobQueueLayout::paused_done_signal);
    connect(table, &JobQueueTable::cancel_done_signal, this, &JobQueueLayout::cancel_done_signal);
    connect(table, &JobQueueTable::finished_all_jobs_signal, this, &JobQueueLayout::finished_all_jobs_signal);
    connect(table, &JobQueueTable::pause_from_error_occurred_signal, this,
            &JobQueueLayout::pause_from_error_occurred_signal);
}

void JobQueueLayout::setup_queue()
{
    table->setup_queue();
}

// The counter and the bar are reset here because the table's clear_queue resets its own counts
// without emitting anything.
void JobQueueLayout::clear_queue()
{
    completed_jobs_counter->initiate_number_of_jobs(0);
    total_progress_bar->setValue(0);
    table->clear_queue();
}

void JobQueueLayout::show_necessary_table_columns()
{
    table->show_necessary_columns();
}

void JobQueueLayout::update_layout()
{
    table->update_widget();
}

// The same total also goes out for the task bar, so the window and the bar show one value.
void JobQueueLayout::update_total_progress(int new_total)
{
    total_progress_bar->setValue(new_total);
    emit update_task_bar_progress_signal(new_total);
}

void JobQueueLayout::increase_completed_jobs()
{
    completed_jobs_counter->increase_completed_jobs();
}

// Called through the table's set_number_of_jobs_signal when a queue is set up. This starts the
// counter over at that total.
void JobQueueLayout::set_number_of_jobs(int number)
{
    completed_jobs_counter->initiate_number_of_jobs(number);
}

void JobQueueLayout::start_muxing()
{
    table->start_muxing();
}

void JobQueueLayout::pause_muxing()
{
    table->pause_muxing();
}
