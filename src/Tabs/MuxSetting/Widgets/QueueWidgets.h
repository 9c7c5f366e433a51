/*
 * Declares the queue's small widgets; the counter keeps its two counts in public fields, and the
 * status cell drives its spinner through start_loading and stop_loading.
 */
#pragma once
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

// The small widgets of the job queue.

class ProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit ProgressBar(int value = 0, bool show_text = false, QWidget *parent = nullptr);
};

class CompletedJobsCounter : public QLabel
{
    Q_OBJECT
public:
    explicit CompletedJobsCounter(QWidget *parent = nullptr);
    void initiate_number_of_jobs(int value);
    void set_number_of_jobs(int value);
    void increase_completed_jobs();
    void set_number_of_completed_jobs(int value);

    // Writing these fields directly leaves the label as it was; only the setters call refresh.
    int number_of_jobs = 0;
    int number_of_completed_jobs = 0;

private:
    void refresh();
};

class JobDividingLine : public QFrame
{
    Q_OBJECT
public:
    explicit JobDividingLine(QWidget *parent = nullptr);
};

// A spinner and the running job's percentage in its Status cell.
class StatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StatusWidget(QWidget *parent = nullptr);
    void start_loading() { spinner->start(); }
    void stop_loading() { spinner->stop(); }
    void update_progress(int new_progress);

    QLabel *spinner_label;
    QLabel *progress_label;

private:
    // The spinner movie is a child of the widget and plays only between start_loading and
    // stop_loading.
    QMovie *spinner;
};
