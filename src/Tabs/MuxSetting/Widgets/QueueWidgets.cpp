/*
 * Builds the queue's small widgets: a 0 to 100 progress bar, a label that rewrites "Completed :
 * done/total" after each change of its two counters, a raised vertical divider, and a status cell
 * with a spinner movie beside a percentage.
 */
#include "Tabs/MuxSetting/Widgets/QueueWidgets.h"
#include "Startup/GlobalFiles.h"

#include <QHBoxLayout>
#include <QStyleFactory>

ProgressBar::ProgressBar(int value, bool show_text, QWidget *parent) : QProgressBar(parent)
{
    // The "windowsvista" key is listed only where that style is built in; elsewhere the bar keeps
    // the application's style.
    if (QStyleFactory::keys().contains(QStringLiteral("windowsvista")))
        setStyle(QStyleFactory::create(QStringLiteral("windowsvista")));
    setRange(0, 100);
    setValue(value);
    setTextVisible(show_text);
}

CompletedJobsCounter::CompletedJobsCounter(QWidget *parent) : QLabel(parent)
{
    refresh();
}

void CompletedJobsCounter::refresh()
{
    setText(QStringLiteral("Completed : %1/%2").arg(number_of_completed_jobs).arg(number_of_jobs));
}

// Unlike set_number_of_jobs, this also resets the completed count to 0.
void CompletedJobsCounter::initiate_number_of_jobs(int value)
{
    number_of_jobs = value;
    number_of_completed_jobs = 0;
    refresh();
}

void CompletedJobsCounter::set_number_of_jobs(int value)
{
    number_of_jobs = value;
    refresh();
}

void CompletedJobsCounter::increase_completed_jobs()
{
    ++number_of_completed_jobs;
    refresh();
}

void CompletedJobsCounter::set_number_of_completed_jobs(int value)
{
    number_of_completed_jobs = value;
    refresh();
}

JobDividingLine::JobDividingLine(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(0);
}

StatusWidget::StatusWidget(QWidget *parent) : QWidget(parent)
{
    spinner = new QMovie(GlobalFiles::SpinnerIconPath, QByteArray(), this);
    // The labels get no parent here; adding them to the layout below puts them under this widget.
    spinner_label = new QLabel;
    spinner_label->setMovie(spinner);
    progress_label = new QLabel(QStringLiteral("0%"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretches of 2 and 3 place the spinner and the percentage a little left of centre.
    layout->addStretch(2);
    layout->addWidget(spinner_label);
    layout->addWidget(progress_label);
    layout->addStretch(3);
}

void StatusWidget::update_progress(int new_progress)
{
    progress_label->setText(QString::number(new_progress) + QLatin1Char('%'));
}
